#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

class Triggers : public PhysicsFixture, public ::testing::Test {};

TEST_F(Triggers, BodiesPassThroughATriggerThatQueriesStillFind) {
    Ground();
    SphereCollider& area = Sphere({0, 1, 0}, 2.0f, "TouchArea");
    area.SetIsTrigger(true);
    Rigidbody& inside = Ball({0, 1.5f, 0}, 0.2f, "Inside");
    Frames(120);
    // It fell out of the big sphere onto the ground instead of being pushed out of it.
    EXPECT_NEAR(inside.transform().position().y, 0.2f, 0.02f);
    EXPECT_NEAR(inside.transform().position().x, 0.0f, 1e-3f);
    auto hit = physics().Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &area);
    EXPECT_EQ(physics().OverlapSphere({0, 1, 0}, 0.1f).size(), 1u);

    // Made solid again, it holds a body up.
    scene.Destroy(inside.object());
    area.SetIsTrigger(false);
    Rigidbody& dropped = Ball({0, 6, 0}, 0.2f, "Dropped");
    Frames(120);
    EXPECT_NEAR(dropped.transform().position().y, 3.2f, 0.05f);
}

// Set-up code in a copy's creation step (a diorama placing its parts with ray casts)
// must find the colliders of the copy's children, though those wake after the root.
class ProbesChildrenWhenCreated : public BehaviourOf<ProbesChildrenWhenCreated> {
public:
    void Awake() override {
        auto& physics = scene().Service<PhysicsWorld>();
        hitOnAwake = physics.Raycast(transform().position() + Vec3(0, 10, 0), {0, -1, 0}).has_value();
        overlapsOnAwake = physics.OverlapSphere(transform().position(), 0.1f).size();
    }
    bool hitOnAwake = false;
    std::size_t overlapsOnAwake = 0;
};

TEST(TemplateCopies, ChildCollidersAreInThePhysicsWorldWhenTheRootIsCreated) {
    PhysicsFixture f;
    GameObject& root = f.scene.CreateTemplate("Diorama");
    root.AddBehaviour<ProbesChildrenWhenCreated>();
    GameObject& ground = f.scene.CreateObject("Ground", &root);
    ground.AddBehaviour<SphereCollider>().radius = 0.5f;
    GameObject& plant = f.scene.CreateObject("Plant", &ground);
    plant.AddBehaviour<SphereCollider>().radius = 0.05f;
    plant.AddBehaviour<Rigidbody>().SetUseGravity(false);

    GameObject& anchor = f.scene.CreateObject("Anchor");
    anchor.transform().SetPosition({3, 0, 0});
    GameObject& copy = f.scene.Instantiate(root, &anchor);
    const auto* probe = copy.GetBehaviour<ProbesChildrenWhenCreated>();
    EXPECT_TRUE(probe->hitOnAwake);
    EXPECT_EQ(probe->overlapsOnAwake, 2u);  // the ground's sphere and the plant's, at the copy's place
}

}  // namespace
}  // namespace engine::testing
