/*
 * Checks the camera's matrices, layer mask and screen rays by sending known world points through
 * them. Project combines the view and projection matrices as a renderer would, and the tests
 * compare its result with positions worked out by hand. The ray test goes the other way, from a
 * pixel back to the world point it shows.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/platform/screen_service.h"
#include "engine/render/primitives.h"

namespace engine {

namespace {

class CameraTest : public testing::Test {
protected:
    // A 200 by 100 screen gives an aspect of 2, which the expected x values below rely on.
    CameraTest() { scene.Service<ScreenService>().screen().SetSize(200, 100); }

    // Normalised device coordinates of a world point.
    Vec3 Project(const Vec3& world) const {
        const Vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * Vec4(world, 1.0f);
        return Vec3(clip) / clip.w;
    }

    Scene scene;
    // Created from scene, so it must stay declared after it.
    Camera& camera = scene.CreateObject("eye").AddBehaviour<Camera>();
};

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

TEST_F(CameraTest, LooksAlongItsForwardAxisWithXToTheRight) {
    camera.object().transform().SetPosition({1, 2, 3});
    // The point lies 5 units ahead along world +Z and comes out at z = -5, because view space
    // looks down its negative Z axis.
    ExpectNear(Vec3(camera.worldToCameraMatrix() * Vec4(1, 2, 8, 1)), {0, 0, -5});
    // The expected z is the projected z itself, so only x and y are really compared.
    ExpectNear(Project({1, 2, 8}), {0, 0, Project({1, 2, 8}).z});
    EXPECT_GT(Project({2, 2, 8}).x, 0.0f);
    EXPECT_GT(Project({1, 3, 8}).y, 0.0f);

    // Turned to look along +X, the old right (+X) is straight ahead and -Z is to the right.
    camera.object().transform().SetEulerAngles({0, 90, 0});
    ExpectNear(Vec3(camera.worldToCameraMatrix() * Vec4(6, 2, 3, 1)), {0, 0, -5});
    EXPECT_GT(Project({6, 2, 2}).x, 0.0f);
}

TEST_F(CameraTest, ProjectsTheFieldOfViewAndClipPlanesToTheUnitCube) {
    camera.fieldOfView = 90.0f;
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = 10.0f;
    // A 90 degree vertical view reaches y = z at the top edge; the aspect widens x by 2.
    ExpectNear(Project({0, 4, 4}), {0, 1, Project({0, 4, 4}).z});
    ExpectNear(Project({8, 0, 4}), {1, 0, Project({8, 0, 4}).z});
    EXPECT_NEAR(Project({0, 0, 1}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(Project({0, 0, 10}).z, 1.0f, 1e-4f);

    camera.orthographic = true;
    camera.orthographicSize = 2.0f;
    // The orthographic size is half the view height, so the top edge is at y = 2 and, with an
    // aspect of 2, the right edge is at x = 4.
    ExpectNear(Project({4, 2, 5}), {1, 1, Project({4, 2, 5}).z});
}

// Front faces (see Mesh) come out clockwise on screen, which the backend's culling relies on.
TEST_F(CameraTest, FrontFacesTurnClockwiseOnScreen) {
    const Mesh quad = Primitives::Quad();
    camera.object().transform().SetPosition({0, 0, -3});
    const auto& v = quad.vertices();
    const auto& indices = quad.triangles();
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const Vec3 a = Project(v[indices[t]]), b = Project(v[indices[t + 1]]), c = Project(v[indices[t + 2]]);
        // This is twice the signed area of the projected triangle; with y pointing up, a negative
        // value means clockwise.
        EXPECT_LT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0f);
    }
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    EXPECT_TRUE(camera.DrawsLayer(0));
    EXPECT_TRUE(camera.DrawsLayer(31));
    camera.cullingMask = (1 << 5) | (1 << 8);
    EXPECT_FALSE(camera.DrawsLayer(0));
    EXPECT_TRUE(camera.DrawsLayer(5));
    EXPECT_TRUE(camera.DrawsLayer(8));
    // Layers outside 0 to 31 have no bit in the mask and are never drawn.
    EXPECT_FALSE(camera.DrawsLayer(-1));
    EXPECT_FALSE(camera.DrawsLayer(32));
}

TEST_F(CameraTest, ScreenPointRayPassesThroughWhatThePixelShows) {
    camera.object().transform().SetPosition({1, 2, 3});
    camera.object().transform().SetEulerAngles({0, 30, 0});
    const Vec3 target = camera.object().transform().TransformPoint({0.5f, -0.25f, 4.0f});
    const Vec3 ndc = Project(target);
    // Maps -1..1 to pixels, so the centre (0, 0) becomes (100, 50). Y is not flipped: pixel rows
    // count up from the bottom.
    const Vec2 pixel = (Vec2(ndc) + 1.0f) * 0.5f * Vec2(200, 100);
    const Camera::Ray ray = camera.ScreenPointToRay(pixel);
    // The direction has unit length, so this dot product is the distance along the ray to the
    // point nearest the target.
    const float along = glm::dot(target - ray.origin, ray.direction);
    ExpectNear(ray.origin + ray.direction * along, target);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

}  // namespace engine
