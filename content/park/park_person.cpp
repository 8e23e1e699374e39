/*
 * Builds the figure in two stages: BuildPersonModel makes the geometry and skin weights, and
 * BuildPerson gives a scene object its own bones while sharing that model's mesh and skin. Both
 * stages read the same tables, indexed by Bone, which keeps bind poses, scene bones and clip paths
 * in one order. Parts are placed at their rest positions in model space, combined into one mesh,
 * and then weighted in the same part order.
 */
#include "content/park/park_person.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_combine.h"
#include "engine/render/primitives.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace content {

namespace {

using engine::BoneWeight;
using engine::Mat4;
using engine::Mesh;
using engine::Primitives;
using engine::Vec3;

enum Bone { hips, spine, head, armL, forearmL, armR, forearmR, legL, shinL, legR, shinR, boneCount };
enum Slot { skin, shirt, trousers, shoes, hair };

// Rest positions of the bones, relative to their parents.
const Vec3 boneOffset[boneCount] = {
    {0.0f, personHipsHeight, 0.0f},  // hips
    {0.0f, 0.1f, 0.0f},              // spine, at the waist
    {0.0f, 0.56f, 0.0f},             // head, at the neck
    {0.21f, 0.46f, 0.0f},            // shoulders
    {0.0f, -0.3f, 0.0f},             // elbows
    {-0.21f, 0.46f, 0.0f},
    {0.0f, -0.3f, 0.0f},
    {0.1f, -0.05f, 0.0f},            // hip joints
    {0.0f, -0.44f, 0.0f},            // knees
    {-0.1f, -0.05f, 0.0f},
    {0.0f, -0.44f, 0.0f},
};
// Parents come before their children: BuildPerson looks up bones[parent] while it is still filling
// the list, so a child placed first would be handed a null parent.
const int boneParent[boneCount] = {-1, hips, spine, spine, armL, spine, armR, hips, legL, hips, legR};

// Sums the offsets up to the root, where -1 ends the walk. Adding is enough because the rest pose
// has no rotations: the head lies at 0.95 + 0.1 + 0.56 = 1.61.
Vec3 RestPosition(int bone) {
    Vec3 p{0.0f};
    for (int b = bone; b >= 0; b = boneParent[b]) p += boneOffset[b];
    return p;
}

Mat4 At(Vec3 p, Vec3 scale = Vec3{1.0f}) { return glm::scale(glm::translate(Mat4(1.0f), p), scale); }

struct Part {
    Mesh mesh;
    Mat4 placement;
    int slot;
    int bone;
    int blendBone = -1;  // the waist: blends towards this bone below blendBelow
    float blendBelow = 0.0f;
};

// A limb hanging from a joint: a capsule of `length` below it.
Part Limb(int bone, float diameter, float length, int slot, Vec3 along = Vec3{0.0f}) {
    // The centre hangs half the length less half the diameter below the joint, so the rounded end
    // overlaps the joint and bending opens no gap. An arm, 0.34 long and 0.11 thick, is centred
    // 0.17 - 0.055 = 0.115 below the shoulder.
    const Vec3 joint = RestPosition(bone) + along;
    return {Primitives::Capsule(diameter, length, 10, 3), At(joint - Vec3{0.0f, length / 2.0f - diameter / 2.0f, 0.0f}),
            slot, bone};
}

}  // namespace

PersonModel BuildPersonModel() {
    std::vector<Part> parts;
    const Vec3 neck = RestPosition(head);
    parts.push_back({Primitives::Sphere(0.27f, 12, 8), At(neck + Vec3{0.0f, 0.15f, 0.0f}), skin, head});
    // Hair: a flattened cap over the back and top of the head.
    parts.push_back({Primitives::Sphere(0.29f, 12, 8), At(neck + Vec3{0.0f, 0.19f, -0.025f}, {1.0f, 0.8f, 1.0f}), hair,
                     head});
    const Vec3 waist = RestPosition(spine);
    parts.push_back({Primitives::Capsule(0.34f, 0.64f, 12, 4), At(waist + Vec3{0.0f, 0.26f, 0.0f}, {1.0f, 1.0f, 0.7f}),
                     shirt, spine, hips, waist.y + 0.02f});
    parts.push_back({Primitives::Capsule(0.3f, 0.3f, 12, 4), At(RestPosition(hips) + Vec3{0.0f, 0.0f, 0.0f},
                                                                  {1.0f, 1.0f, 0.72f}),
                     trousers, hips});
    for (int arm : {armL, armR}) parts.push_back(Limb(arm, 0.11f, 0.34f, shirt));
    for (int forearm : {forearmL, forearmR}) parts.push_back(Limb(forearm, 0.095f, 0.33f, skin));
    for (int leg : {legL, legR}) parts.push_back(Limb(leg, 0.15f, 0.48f, trousers));
    for (int shin : {shinL, shinR}) {
        parts.push_back(Limb(shin, 0.12f, 0.46f, trousers));
        const Vec3 ankle = RestPosition(shin) - Vec3{0.0f, 0.44f, 0.0f};
        parts.push_back({Primitives::Box({0.12f, 0.08f, 0.24f}), At(ankle + Vec3{0.0f, -0.03f, 0.05f}), shoes, shin});
    }

    std::vector<engine::MeshPart> placed;
    // The entries point into `parts`, so this runs after its last push_back; a later one could
    // reallocate and leave them dangling.
    for (const Part& p : parts) placed.push_back({&p.mesh, p.placement, p.slot});
    auto mesh = std::make_shared<Mesh>(engine::CombineMeshes(placed, "Person"));
    mesh->SetSubMeshCount(personSlots);

    auto skinData = std::make_shared<engine::SkinData>();
    for (const Part& p : parts) {
        // One weight per vertex, by part and then by mesh order, which has to match the vertex
        // order of the combined mesh.
        for (const Vec3& v : p.mesh.vertices()) {
            const float y = Vec3(p.placement * engine::Vec4(v, 1.0f)).y;
            // Heights are compared in model space, with blendBelow at 1.05 + 0.02 = 1.07. At y =
            // 1.01, t is 0.06 / 0.12 = 0.5 and the blend factor 0.3; from 0.95 down it stays at
            // 0.6.
            if (p.blendBone >= 0 && y < p.blendBelow) {
                // The waist bends smoothly: the torso's lowest part follows the hips more.
                const float t = std::clamp((p.blendBelow - y) / 0.12f, 0.0f, 1.0f);
                skinData->weights.push_back(BoneWeight::Blend(p.bone, p.blendBone, 0.6f * t));
            } else {
                skinData->weights.push_back(BoneWeight::Rigid(p.bone));
            }
        }
    }
    // Each bind pose undoes its bone's rest placement, so bones left at boneOffset reproduce the
    // mesh unchanged.
    for (int b = 0; b < boneCount; ++b) skinData->bindPoses.push_back(glm::inverse(At(RestPosition(b))));
    return {mesh, skinData};
}

engine::GameObject& BuildPerson(engine::Scene& scene, engine::GameObject* parent, const char* name,
                                const PersonModel& model, std::vector<std::shared_ptr<engine::Material>> materials) {
    engine::GameObject& root = parent != nullptr ? scene.CreateObject(name, parent) : scene.CreateTemplate(name);
    std::vector<engine::GameObject*> bones(boneCount, nullptr);
    for (int b = 0; b < boneCount; ++b) {
        const std::string path = personBones[b];
        // For "Hips" rfind returns npos, and npos + 1 wraps to 0, which keeps the whole name.
        const std::string leaf = path.substr(path.rfind('/') + 1);
        // The hierarchy comes from boneParent, not from the path, so the two must agree for clip
        // paths to find their bones.
        engine::GameObject* up = boneParent[b] < 0 ? &root : bones[static_cast<std::size_t>(boneParent[b])];
        bones[static_cast<std::size_t>(b)] = &scene.CreateObject(leaf, up);
        bones[static_cast<std::size_t>(b)]->transform().SetLocalPosition(boneOffset[b]);
    }
    engine::GameObject& body = scene.CreateObject("Body", &root);
    auto& renderer = body.AddBehaviour<engine::SkinnedMeshRenderer>();
    renderer.sharedMesh = model.mesh;
    renderer.skin = model.skin;
    for (engine::GameObject* bone : bones) renderer.bones.push_back(bone->handle());
    renderer.SetSharedMaterials(std::move(materials));
    return root;
}

}  // namespace content
