/*
 * Walks the scene and sorts what it finds into lights, opaque draws and blended draws. Collect
 * empties the lists, visits from each root, then orders the blended draws by depth; opaque ones
 * stay in visit order. Draws point at the shared pointers that own the meshes and at the
 * materials, so the lists hold good only while those stay in place. The collect count doubles as
 * the clock for posed meshes.
 */
#include "engine/gl/scene_draw_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine::gl {

namespace {

// The renderer's mesh as the owner holds it, so GPU copies can tell a live mesh from a new
// one at the same address.
// Skinned renderers with bones draw their posed copy.
const std::shared_ptr<Mesh>* OwnedMesh(const GameObject& object, const Renderer& renderer, SkinnedMeshBaker& baker,
                                       std::uint64_t tick) {
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        if (skinned->isSkinned()) return baker.Bake(*skinned, tick);
        return skinned->sharedMesh != nullptr ? &skinned->sharedMesh : nullptr;
    }
    const auto* filter = object.GetBehaviour<MeshFilter>();
    return filter != nullptr && filter->sharedMesh != nullptr ? &filter->sharedMesh : nullptr;
}

Vec3 Scaled(const Color& c, float intensity) { return Vec3{c.r, c.g, c.b} * intensity; }

}  // namespace

void SceneDrawList::Collect(const Camera& camera) {
    opaque_.clear();
    blended_.clear();
    directional_.clear();
    point_.clear();
    hemisphere_.reset();
    ++collects_;
    const Mat4 worldToCamera = camera.worldToCameraMatrix();
    std::uint32_t order = 0;

    auto visit = [&](const GameObject& object) {
        // Lights come before the layer test, so one on a layer the camera skips still lights the
        // picture. Those past a limit are dropped in visit order.
        if (const Light* light = object.GetBehaviour<Light>(); light != nullptr && light->enabled()) {
            if (light->type == LightType::directional && directional_.size() < maxDirectionalLights) {
                // Stored as the direction towards the light: a forward of (0, -1, 0) gives (0, 1,
                // 0).
                directional_.push_back({-object.transform().forward(), Scaled(light->color, light->intensity)});
                // The first directional light taken with `hemisphere` set wins.
                if (light->hemisphere && !hemisphere_) {
                    hemisphere_ = HemisphereData{object.transform().up(), Vec3{light->skyAmbient.r, light->skyAmbient.g, light->skyAmbient.b},
                                                 Vec3{light->groundAmbient.r, light->groundAmbient.g, light->groundAmbient.b}};
                }
            } else if (light->type == LightType::point && point_.size() < maxPointLights) {
                point_.push_back({object.transform().position(), light->range, Scaled(light->color, light->intensity)});
            }
        }
        if (!camera.DrawsLayer(object.layer())) return true;
        if (const Renderer* renderer = object.GetBehaviour<Renderer>(); renderer != nullptr && renderer->enabled()) {
            const std::shared_ptr<Mesh>* mesh = OwnedMesh(object, *renderer, skinned_, collects_);
            const auto& materials = renderer->sharedMaterials();
            if (mesh != nullptr && !materials.empty()) {
                const Mat4 localToWorld = object.transform().localToWorldMatrix();
                // The camera looks along negative z, so a centre at z = -5 gets depth 5. All
                // submeshes share this one depth.
                const Vec3 centre = Vec3(worldToCamera * localToWorld * Vec4((*mesh)->bounds().center, 1.0f));
                for (int s = 0; s < (*mesh)->subMeshCount(); ++s) {
                    // With fewer materials than submeshes the last one repeats: three submeshes
                    // and two materials use slots 0, 1 and 1. The empty list is ruled out above,
                    // so the subtraction cannot wrap.
                    const std::size_t slot = std::min(static_cast<std::size_t>(s), materials.size() - 1);
                    MeshDraw draw{mesh, materials[slot].get(), localToWorld, s};
                    if (draw.material->shader() == ShaderKind::transparent) {
                        blended_.push_back({-centre.z, order++, draw, nullptr});
                    } else {
                        opaque_.push_back(draw);
                    }
                }
            }
        }
        // Not an alternative to the mesh: one object may add both.
        if (const auto* particles = object.GetBehaviour<ParticleSystemRenderer>();
            particles != nullptr && particles->enabled()) {
            const Vec3 centre = Vec3(worldToCamera * Vec4(object.transform().position(), 1.0f));
            blended_.push_back({-centre.z, order++, {}, particles});
        }
        return true;
    };
    for (const auto& root : camera.scene().roots()) root->Visit(false, visit);
    // Runs once every `keepPosedFor` collects, when the count is at least that large, so the
    // difference cannot fall below zero.
    if (collects_ % keepPosedFor == 0) skinned_.Sweep(collects_ - keepPosedFor);

    std::sort(blended_.begin(), blended_.end(), [](const BlendedDraw& a, const BlendedDraw& b) {
        // std::sort is not stable, so equal depths fall back to visit order; otherwise such draws
        // could swap places between frames.
        if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
        return a.order < b.order;
    });
}

}  // namespace engine::gl
