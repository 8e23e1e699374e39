/*
 * Steps scenes at 1/60 s and checks how rigid bodies fall, land, pause and answer to changes made
 * by code. State passes both ways: a step moves the transforms of bodies, and a transform, parent
 * or active state changed between frames is taken up by the next step. Expected values come from
 * motion worked out by hand or from a second body left undisturbed. Tolerances are wide where
 * contacts are involved and narrow for free flight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/type_desc.h"
#include "engine/physics/capsule_collider.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

class Simulation : public PhysicsFixture, public ::testing::Test {};

struct LandingCase {
    const char* name;
    float radius;
    float gravity;
    float height;
    bool capsule;
    bool comesToRest;  // a capsule that lands spinning may keep rolling
};

TEST(SimulationLanding, FallingBodiesComeToRestOnAMeshGround) {
    // Under 981 units/s^2 the bodies cover several times their size in one step by
    // the time they reach the ground.
    const LandingCase cases[] = {
        {"sphere", 0.5f, 9.81f, 5.0f, false, true},
        {"capsule", 0.5f, 9.81f, 5.0f, true, false},
        {"small fast sphere", 0.05f, 981.0f, 2.0f, false, true},
        {"centimetre-sized capsule", 2.5f, 981.0f, 25.0f, true, false},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so gravity and bodies of one case cannot affect the next.
        PhysicsFixture f;
        f.Ground(100.0f);
        f.physics().SetGravity({0, -c.gravity, 0});
        Rigidbody* body = nullptr;
        if (c.capsule) {
            GameObject& o = f.scene.CreateObject(c.name);
            o.transform().SetPosition({0, c.height, 0});
            o.transform().SetEulerAngles({0, 0, 90});  // lying down, so it settles at its radius
            auto& capsule = o.AddBehaviour<CapsuleCollider>();
            capsule.radius = c.radius;
            capsule.height = 4.0f * c.radius;
            body = &o.AddBehaviour<Rigidbody>();
        } else {
            body = &f.Ball({0, c.height, 0}, c.radius, c.name);
        }
        // 240 frames are 4 s. The 4.5 unit drop at 9.81 takes just under one second, which leaves
        // about three to settle.
        f.Frames(240);
        EXPECT_NEAR(body->transform().position().y, c.radius, 0.1f * c.radius);
        if (c.comesToRest) {
            // The limit grows with the root of gravity, as the speed of a fall from a given height
            // does: about 0.16 at 9.81 and 1.6 at 981.
            EXPECT_LT(glm::length(body->velocity()), 0.05f * std::sqrt(c.gravity));
        }
    }
}

TEST_F(Simulation, ABodyMadeKinematicAndBackWithItsSavedVelocitiesContinuesTheSamePath) {
    // Two identical bodies far apart, thrown and spinning; the first one is paused
    // for 20 frames the way the pause button does it.
    Rigidbody& paused = Ball({0, 10, 0}, 0.3f, "Paused");
    Rigidbody& reference = Ball({100, 10, 0}, 0.3f, "Reference");
    for (Rigidbody* b : {&paused, &reference}) {
        b->SetVelocity({1, 4, 0.5f});
        b->SetAngularVelocity({0.5f, 2, -1});
    }
    std::vector<Vec3> path;
    std::vector<Quat> turns;
    // Takes the 100 unit offset off the reference's position, so that it can be compared directly
    // with the paused body. Entry 0 is the moment of the pause and entry i the state i frames
    // later.
    auto record = [&] {
        path.push_back(reference.transform().position() - Vec3(100, 0, 0));
        turns.push_back(reference.transform().rotation());
    };
    Frames(10);
    record();

    // Saved before the switch, because becoming kinematic sets the velocities to zero.
    const Vec3 savedVelocity = paused.velocity();
    const Vec3 savedSpin = paused.angularVelocity();
    paused.SetIsKinematic(true);
    EXPECT_EQ(paused.velocity(), Vec3(0.0f));
    const Vec3 heldAt = paused.transform().position();
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // The reference flies on during the pause. Only its first ten frames are kept, since the
        // paused body is compared over ten frames after it resumes.
        if (i < 10) record();
    }
    EXPECT_EQ(paused.transform().position(), heldAt);
    EXPECT_EQ(paused.velocity(), Vec3(0.0f));

    paused.SetIsKinematic(false);
    // The body has to be dynamic again by now. This mode adds the value to the velocity without
    // regard to mass or frame time, so added to zero it restores exactly what was saved.
    paused.AddForce(savedVelocity, ForceMode::velocityChange);
    paused.AddTorque(savedSpin, ForceMode::velocityChange);
    for (std::size_t i = 1; i <= 10; ++i) {
        Frames(1);
        SCOPED_TRACE(i);
        EXPECT_NEAR(glm::length(paused.transform().position() - path[i]), 0.0f, 1e-4f);
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped.
        EXPECT_NEAR(std::abs(glm::dot(paused.transform().rotation(), turns[i])), 1.0f, 1e-5f);
    }
}

TEST_F(Simulation, GravityCanChangeEveryFrameAndBodiesCanIgnoreIt) {
    Rigidbody& falling = Ball({0, 0, 0}, 0.5f, "Falling");
    Rigidbody& floating = Ball({10, 0, 0}, 0.5f, "Floating");
    floating.SetUseGravity(false);
    physics().SetGravity({2, 0, 0});
    Frames(60);
    // 60 frames are one second, so a pull of 2 gives a speed of 2. The zero in y shows that the
    // default gravity is replaced and not added to.
    EXPECT_NEAR(falling.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(falling.velocity().y, 0.0f, 1e-6f);
    EXPECT_EQ(floating.velocity(), Vec3(0.0f));
    EXPECT_EQ(floating.transform().position(), Vec3(10, 0, 0));

    physics().SetGravity({0, 0, -4});
    floating.SetUseGravity(true);
    Frames(30);
    // The x speed stays at 2 although nothing pulls that way any more. Over the half second the
    // new gravity adds -4 * 0.5 = -2 in z to both bodies.
    EXPECT_NEAR(falling.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(falling.velocity().z, -2.0f, 1e-3f);
    EXPECT_NEAR(floating.velocity().z, -2.0f, 1e-3f);
}

TEST_F(Simulation, ReparentingOrMovingAFallingBodyByCodeKeepsItWhereTheTransformSays) {
    Rigidbody& body = Ball({0, 10, 0}, 0.5f);
    Frames(30);
    const Vec3 before = body.transform().position();
    const Vec3 velocity = body.velocity();
    // Half a second of falling gives about -4.9, so the body is clearly moving when it is given a
    // parent.
    ASSERT_LT(velocity.y, -4.0f);

    GameObject& field = scene.CreateObject("Field");
    field.transform().SetPosition({3, -2, 1});
    field.transform().SetEulerAngles({10, 70, 0});
    field.transform().SetLocalScale({2, 2, 2});
    // With true the body keeps its world placement under a parent that is moved, turned and
    // scaled, so its path must not show the change.
    body.object().SetParent(&field, true);
    Frames(1);
    // Mirrors the order of one step: gravity is added to the velocity first, and the new velocity
    // then moves the body for 1/60 s.
    const Vec3 expected = before + (velocity + Vec3(0, -9.81f / 60.0f, 0)) / 60.0f;
    EXPECT_NEAR(glm::length(body.transform().position() - expected), 0.0f, 1e-4f);

    // Moved by code: the body goes there and keeps falling with its velocity.
    body.transform().SetPosition({5, 20, 5});
    const Vec3 v = body.velocity();
    Frames(1);
    EXPECT_NEAR(glm::length(body.transform().position() - (Vec3(5, 20, 5) + (v + Vec3(0, -9.81f / 60.0f, 0)) / 60.0f)),
                0.0f, 1e-4f);

    // Moving the parent carries the body along.
    const Vec3 beforeParentMove = body.transform().position();
    field.transform().SetPosition(field.transform().position() + Vec3(0, 0, 10));
    Frames(1);
    // Only z is compared. The body has no speed along z, while y also changes by the fall.
    EXPECT_NEAR(body.transform().position().z - beforeParentMove.z, 10.0f, 1e-3f);
}

TEST_F(Simulation, StaticCollidersFollowTheirTransforms) {
    MeshCollider& ground = Ground(2.0f);
    Rigidbody& ball = Ball({5, 3, 0}, 0.5f);
    // The ground reaches just 2 from its centre, so the ball at x = 5 can land only if the
    // collider has followed the move.
    ground.transform().SetPosition({5, 0, 0});
    Frames(120);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    ground.transform().SetPosition({-5, 0, 0});
    Frames(30);
    // In 30 frames of free fall the ball drops about 1.2 from 0.5, to around -0.7. A ball left
    // resting on the ground's old place would stay at 0.5.
    EXPECT_LT(ball.transform().position().y, -0.5f);
}

TEST_F(Simulation, BodiesLeaveTheWorldWhenInactiveAndComeBackWhereTheyAre) {
    Ground();
    Rigidbody& ball = Ball({0, 0.5f, 0}, 0.5f);
    Rigidbody& dropped = Ball({0, 3, 0}, 0.5f, "Dropped");
    Frames(90);
    EXPECT_NEAR(dropped.transform().position().y, 1.5f, 0.05f);  // resting on the ball

    ball.object().SetActive(false);
    Frames(60);
    EXPECT_NEAR(dropped.transform().position().y, 0.5f, 0.05f);  // fell through where the ball was
    // Moved while out of the simulation, so the body has to return at the transform's place and
    // not at the one it left.
    ball.transform().SetPosition({3, 0.5f, 0});
    ball.object().SetActive(true);
    Frames(30);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball.transform().position().x, 3.0f, 1e-3f);
    scene.Destroy(ball.object());
    Frames(1);
    // The ray ends at y = 0.1, short of the ground, so the destroyed ball is the only thing it
    // could hit.
    EXPECT_FALSE(physics().Raycast({3, 5, 0}, {0, -1, 0}, 4.9f));
}

TEST_F(Simulation, ABodyWithoutColliderStillFallsAndGainsItsShapeWhenOneIsEnabled) {
    Ground();
    GameObject& vegetable = scene.CreateObject("Vegetable");
    vegetable.transform().SetPosition({0, 2, 0});
    auto& capsule = vegetable.AddBehaviour<CapsuleCollider>();
    capsule.SetEnabled(false);
    Rigidbody& body = vegetable.AddBehaviour<Rigidbody>();
    // Without gravity the body must stay exactly in place, which shows that a missing shape causes
    // no movement of its own.
    body.SetUseGravity(false);
    Frames(10);
    EXPECT_EQ(vegetable.transform().position(), Vec3(0, 2, 0));

    body.SetUseGravity(true);
    // 45 frames are 0.75 s, a fall of about 2.8 from height 2, which takes it well below the
    // ground.
    Frames(45);
    EXPECT_LT(vegetable.transform().position().y, 0.0f);  // nothing to land with

    vegetable.transform().SetPosition({0, 3, 0});
    // Clears the speed of about 7.4 gained in the fall, so the landing starts from rest.
    body.SetVelocity(Vec3(0.0f));
    capsule.SetEnabled(true);
    Frames(180);
    EXPECT_NEAR(vegetable.transform().position().y, 1.0f, 0.05f);  // standing on its cap
}

TEST_F(Simulation, RegisteredFieldsDriveTheBody) {
    Rigidbody& body = Ball({0, 0, 0}, 0.5f);
    // Can use ASSERT because it returns nothing, but a failure there leaves only the lambda and
    // the test goes on.
    auto write = [&](const char* field, const Value& v) {
        const FieldDesc* f = body.Type().FindField(field);
        ASSERT_NE(f, nullptr) << field;
        EXPECT_EQ(WriteField(*f, RegistryAddress(body), v), "") << field;
    };
    write("useGravity", Value(false));
    write("velocity", Value(Vec3(0, 0, 6)));
    Frames(30);
    // Half a second at speed 6 gives 3 units. Gravity was switched off first, so the velocity read
    // back below is still exactly what was written.
    EXPECT_NEAR(body.transform().position().z, 3.0f, 1e-4f);
    EXPECT_EQ(ReadField(*body.Type().FindField("velocity"), RegistryAddress(body)).As<Vec3>(), Vec3(0, 0, 6));
    write("isKinematic", Value(true));
    // The velocity drops to zero, so the write has the same effect as SetIsKinematic and does more
    // than store a flag.
    EXPECT_EQ(body.velocity(), Vec3(0.0f));
    EXPECT_NE(body.Type().FindField("angularVelocity"), nullptr);
    EXPECT_NE(SphereCollider().Type().FindField("radius"), nullptr);
}

}  // namespace
}  // namespace engine::testing
