/*
 * Checks that skinning moves vertices and normals with their bones, and that a renderer turns live
 * bone objects into the matrices skinning takes. The first test hands ready-made matrices to the
 * skinning function; the second builds a small scene, steps it once and reads the renderer's
 * matrices back.
 */
#include "engine/render/skin.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {
namespace {

Mat4 Move(Vec3 by) { return glm::translate(Mat4(1.0f), by); }

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Four vertices: one per bone, one blended half and half, one bound to a bone that is not
// there (it keeps its weight on the first bone only), one without weights.
TEST(SkinVertices, RigidAndBlendedVerticesFollowTheirBones) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}});
    mesh.SetNormals(std::vector<Vec3>(5, Vec3{0, 0, 1}));
    SkinData skin;
    skin.weights = {BoneWeight::Rigid(0), BoneWeight::Rigid(1), BoneWeight::Blend(0, 1, 0.5f),
                    BoneWeight::Blend(0, 7, 0.5f)};
    // Bone 1 is a quarter turn about Y, which takes +Z to +X. The vertices lie on the Y axis, so
    // this bone leaves their positions alone and shows only in the normals.
    const Mat4 bones[] = {Move({1, 0, 0}), glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3{0, 1, 0})};
    std::vector<Vec3> positions, normals;
    SkinVertices(mesh, skin, bones, positions, normals);
    ASSERT_EQ(positions.size(), 5u);
    ExpectNear(positions[0], {1, 0, 0});
    ExpectNear(positions[1], {0, 1, 0});
    // Half of (1, 2, 0) from bone 0 plus half of (0, 2, 0) from bone 1.
    ExpectNear(positions[2], {0.5f, 2, 0});
    ExpectNear(positions[3], {1, 3, 0});
    ExpectNear(positions[4], {0, 4, 0});
    ExpectNear(normals[1], {1, 0, 0});
    // The average of (0, 0, 1) and (1, 0, 0) is shorter than one, so a blended normal has to be
    // brought back to unit length.
    ExpectNear(normals[2], glm::normalize(Vec3{0.5f, 0, 0.5f}));
}

TEST(SkinnedMeshRenderer, BonesMoveTheMeshRelativeToTheRendererAndGoneBonesKeepTheBindPose) {
    Scene scene;
    GameObject& body = scene.CreateObject("Body");
    body.transform().SetPosition({0, 0, 5});
    GameObject& arm = scene.CreateObject("Arm");
    GameObject& leg = scene.CreateObject("Leg");
    auto& renderer = body.AddBehaviour<SkinnedMeshRenderer>();
    auto skin = std::make_shared<SkinData>();
    // Both bones were modelled at (0, 1, 0) in the body's space.
    skin->bindPoses = {Move({0, -1, 0}), Move({0, -1, 0})};
    renderer.skin = skin;
    renderer.bones = {arm.handle(), leg.handle()};
    arm.transform().SetPosition({0, 2, 5});
    scene.Destroy(leg);
    scene.Step(0.01f);
    std::vector<Mat4> matrices;
    renderer.BoneMatrices(matrices);
    ASSERT_EQ(matrices.size(), 2u);
    // The bind pose takes (0, 1, 0) to the bone's origin, and the arm stands at (0, 2, 0) as seen
    // from the body at z = 5.
    ExpectNear(Vec3(matrices[0] * Vec4(0, 1, 0, 1)), {0, 2, 0});
    // A destroyed bone keeps its slot, so the bone indices in the weights still match, and its
    // vertices stay where they were modelled.
    ExpectNear(Vec3(matrices[1] * Vec4(0, 1, 0, 1)), {0, 1, 0});
}

}  // namespace
}  // namespace engine
