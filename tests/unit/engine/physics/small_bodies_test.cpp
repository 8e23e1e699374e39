#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

// Centimetre-sized capsules (a vegetable on a page-sized diorama in metres) dropped
// 2 cm under 981 units/s^2 at a 1 ms physics step onto a ground box, nearly upright, lying
// and tilted: each lands on top without sinking in or falling through, ends on its
// side, and then lies still instead of creeping or spinning on contact noise.
TEST(SmallFastBodies, LandOnTheGroundAndComeToRestOnTheirSide) {
    struct DropCase {
        const char* name;
        Vec3 euler;
    };
    const DropCase cases[] = {{"nearly upright", {4, 0, 3}}, {"lying", {0, 0, 90}}, {"tilted", {30, 40, 20}}};
    const float radius = 0.0037f;
    const float length = 0.018f;
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        f.physics().SetGravity({0, -981.0f, 0});
        f.physics().SetFixedTimeStep(1.0f / 240.0f);
        GameObject& ground = f.scene.CreateObject("Ground");
        auto& box = ground.AddBehaviour<BoxCollider>();
        box.size = {0.3f, 0.045f, 0.3f};
        box.center = {0.0f, -0.0225f, 0.0f};

        GameObject& o = f.scene.CreateObject("Vegetable");
        o.transform().SetPosition({0, 0.02f + length / 2.0f, 0});
        o.transform().SetEulerAngles(c.euler);
        auto& capsule = o.AddBehaviour<CapsuleCollider>();
        capsule.radius = radius;
        capsule.height = length;
        Rigidbody& body = o.AddBehaviour<Rigidbody>();
        body.SetMass(0.02f);
        body.SetGravityScale(0.01f);
        body.SetAngularDrag(20.0f);

        float lowest = 1.0f;
        for (int i = 0; i < 120; ++i) {
            f.Frames(1);
            lowest = std::min(lowest, o.transform().position().y);
        }
        EXPECT_GT(lowest, 0.8f * radius) << "sank into the ground";
        const Vec3 rest = o.transform().position();
        EXPECT_NEAR(rest.y, radius, 0.15f * radius) << "does not lie on its side";
        f.Frames(60);
        EXPECT_LT(glm::length(o.transform().position() - rest), 0.05f * radius) << "creeps at rest";
        EXPECT_LT(glm::length(body.angularVelocity()), 0.5f) << "spins at rest";
    }
}

TEST(GravityScale, ABodyTakesItsShareOfTheWorldsGravityAndFollowsItsChanges) {
    PhysicsFixture f;
    Rigidbody& full = f.Ball({0, 0, 0}, 0.1f, "Full");
    Rigidbody& tenth = f.Ball({10, 0, 0}, 0.1f, "Tenth");
    tenth.SetGravityScale(0.1f);
    f.physics().SetGravity({0, -10, 0});
    f.Frames(60);
    EXPECT_NEAR(full.velocity().y, -10.0f, 1e-2f);
    EXPECT_NEAR(tenth.velocity().y, -1.0f, 1e-3f);
    f.physics().SetGravity({5, 0, 0});
    tenth.SetVelocity(Vec3(0.0f));
    f.Frames(60);
    EXPECT_NEAR(tenth.velocity().x, 0.5f, 1e-3f);
    tenth.SetUseGravity(false);
    tenth.SetVelocity(Vec3(0.0f));
    f.Frames(10);
    EXPECT_EQ(tenth.velocity(), Vec3(0.0f));
}

TEST(FixedTimeStep, ShortStepsCoverTheFrameAndBadValuesAreRefused) {
    PhysicsFixture f;
    f.physics().SetGravity({0, -10, 0});
    f.physics().SetFixedTimeStep(1.0f / 240.0f);
    Rigidbody& ball = f.Ball({0, 0, 0}, 0.1f);
    f.Frames(60);  // a second of frames, four steps each
    EXPECT_NEAR(ball.velocity().y, -10.0f, 1e-3f);
    for (float bad : {0.0f, -0.01f, std::numeric_limits<float>::infinity()}) f.physics().SetFixedTimeStep(bad);
    EXPECT_FLOAT_EQ(f.physics().fixedTimeStep(), 1.0f / 240.0f);
    EXPECT_EQ(f.scene.log().lines().size(), 3u);
}

}  // namespace
}  // namespace engine::testing
