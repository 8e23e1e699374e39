/*
 * Checks the physics world's ray casts and sphere overlaps against colliders placed in a scene:
 * which one is found, where it is hit and with which normal. Changes to transforms, layers, size,
 * enabled and active state are queried without stepping a frame, so the tests also show that they
 * count at once; only destruction is given a frame. Found colliders are compared by address.
 * Refused arguments and broken meshes are checked through the lines they leave in the scene's log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

// A new object is built for each test, so layers, colliders and log lines do not carry over from
// one to the next.
class Queries : public PhysicsFixture, public ::testing::Test {};

bool Contains(const std::vector<Collider*>& found, const Collider& c) {
    return std::find(found.begin(), found.end(), &c) != found.end();
}

TEST_F(Queries, RayFromInsideASphereMissesItAndHitsTheGroundBelow) {
    const int check = scene.layers().Add("FieldCheck");
    MeshCollider& ground = Ground();
    ground.object().SetLayer(check);
    // Both a static sphere and one that is a rigid body's shape.
    SphereCollider& plant = Sphere({0, 1, 0}, 0.5f, "Plant");
    Rigidbody& vegetable = Ball({3, 1, 0}, 0.5f, "Vegetable");
    vegetable.SetIsKinematic(true);
    // The spheres share the ground's layer, so the ray passes them because it starts inside them
    // and not because the mask hides them.
    plant.object().SetLayer(check);
    vegetable.object().SetLayer(check);
    const std::uint32_t mask = scene.layers().GetMask({"FieldCheck"});

    for (float x : {0.0f, 3.0f}) {
        SCOPED_TRACE(x);
        auto hit = physics().Raycast({x, 1, 0}, {0, -1, 0}, 10000, mask);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, &ground);
        // The rays start at the sphere centres at height 1, so the ground is 1 away. A hit on the
        // sphere's far side would report 0.5.
        EXPECT_NEAR(hit->distance, 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(hit->point - Vec3(x, 0, 0)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(hit->normal - Vec3(0, 1, 0)), 0.0f, 1e-5f);
    }
    // From outside, the same spheres are hit.
    auto fromAbove = physics().Raycast({0, 5, 0}, {0, -1, 0}, 10000, mask);
    ASSERT_TRUE(fromAbove);
    EXPECT_EQ(fromAbove->collider, &plant);
    EXPECT_NEAR(fromAbove->point.y, 1.5f, 1e-5f);
    auto sideways = physics().Raycast({-2, 1, 0}, {1, 0, 0}, 100, mask);
    ASSERT_TRUE(sideways);
    EXPECT_EQ(sideways->collider, &plant);
    EXPECT_NEAR(sideways->point.x, -0.5f, 1e-5f);
}

TEST_F(Queries, MeshesAreHitFromBothSidesWithTheNormalFacingTheRay) {
    MeshCollider& ground = Ground();
    auto below = physics().Raycast({1, -2, 1}, {0, 1, 0}, 10);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->collider, &ground);
    EXPECT_NEAR(below->distance, 2.0f, 1e-5f);
    // The triangles face up, so their own normal is +Y. It is turned round to face a ray that
    // comes from below.
    EXPECT_NEAR(below->normal.y, -1.0f, 1e-5f);
    // The surface is 2 away, beyond the length of 1.5. The next ray misses because the ground ends
    // at x = 10.
    EXPECT_FALSE(physics().Raycast({1, -2, 1}, {0, 1, 0}, 1.5f));
    EXPECT_FALSE(physics().Raycast({11, 1, 0}, {0, -1, 0}, 10));
}

TEST_F(Queries, LayerMasksFilterRaysAndOverlapsByTheLayerAtQueryTime) {
    const int a = scene.layers().Add("A");
    const int b = scene.layers().Add("B");
    SphereCollider& first = Sphere({0, 0, 0}, 0.5f, "First");
    SphereCollider& second = Sphere({0, 0, 2}, 0.5f, "Second");
    first.object().SetLayer(a);
    second.object().SetLayer(b);
    const std::uint32_t maskA = scene.layers().GetMask({"A"});
    const std::uint32_t maskB = scene.layers().GetMask({"B"});

    auto hitA = physics().Raycast({0, 0, -5}, {0, 0, 1}, 20, maskA);
    // The first sphere stands in front on the same line, so the filter has to work before the
    // nearest hit is chosen. Filtering afterwards would give no hit at all.
    auto hitB = physics().Raycast({0, 0, -5}, {0, 0, 1}, 20, maskB);
    ASSERT_TRUE(hitA && hitB);
    EXPECT_EQ(hitA->collider, &first);
    EXPECT_EQ(hitB->collider, &second);
    // A mask of 0 selects no layer, so nothing can be hit.
    EXPECT_FALSE(physics().Raycast({0, 0, -5}, {0, 0, 1}, 20, 0));

    const auto inA = physics().OverlapSphere({0, 0, 1}, 1.0f, maskA);
    ASSERT_EQ(inA.size(), 1u);
    EXPECT_EQ(inA[0], &first);
    // The query sphere sits midway between the two, 1 from each centre. Without a mask both are
    // found, so the single result above is due to the filter.
    EXPECT_EQ(physics().OverlapSphere({0, 0, 1}, 1.0f).size(), 2u);

    // Moving an object to another layer changes what the next query sees.
    second.object().SetLayer(a);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 1}, 1.0f, maskA).size(), 2u);
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 1}, 1.0f, maskB).empty());
}

TEST_F(Queries, DisabledInactiveAndDestroyedCollidersLeaveTheQueries) {
    SphereCollider& sphere = Sphere({0, 0, 0}, 0.5f);
    // Asks by ray and by overlap and requires both to agree, so that no change reaches only one
    // kind of query. The overlap sphere reaches down to y = 0.4, just below the collider's top at
    // 0.5.
    auto seen = [&] {
        const bool ray = physics().Raycast({0, 5, 0}, {0, -1, 0}, 10).has_value();
        const bool overlap = Contains(physics().OverlapSphere({0, 0.6f, 0}, 0.2f), sphere);
        EXPECT_EQ(ray, overlap);
        return ray;
    };
    EXPECT_TRUE(seen());
    sphere.SetEnabled(false);
    EXPECT_FALSE(seen());
    sphere.SetEnabled(true);
    EXPECT_TRUE(seen());
    sphere.object().SetActive(false);
    EXPECT_FALSE(seen());
    sphere.object().SetActive(true);
    EXPECT_TRUE(seen());

    // Through the registry, as scene data and the scenario runner do.
    const FieldDesc* enabled = sphere.Type().FindField("enabled");
    ASSERT_NE(enabled, nullptr);
    // Writing the field has to have the same effect as SetEnabled. Storing the flag alone would
    // leave the collider in the queries.
    EXPECT_EQ(WriteField(*enabled, RegistryAddress(sphere), Value(false)), "");
    EXPECT_FALSE(seen());
    EXPECT_EQ(ReadField(*enabled, RegistryAddress(sphere)).As<bool>(), false);
    EXPECT_EQ(WriteField(*enabled, RegistryAddress(sphere), Value(true)), "");
    EXPECT_TRUE(seen());

    scene.Destroy(sphere.object());
    // Destruction is checked after a full frame. A plain ray is used here instead of the lambda,
    // which refers to the destroyed collider.
    Frames(1);
    EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, -1, 0}, 10));
}

TEST_F(Queries, OverlapsSeeObjectsPlacedAndActivatedByCodeAtOnce) {
    // Scattering plants one by one: each new spot must keep clear of the ones placed before.
    SphereCollider& plant = Sphere({0, 0, 0}, 0.1f, "Plant");
    plant.object().SetActive(false);
    EXPECT_TRUE(physics().OverlapSphere({2, 0, 0}, 0.1f).empty());
    // Moved while inactive, so the collider must enter the queries at its new place and not where
    // it was switched off.
    plant.transform().SetPosition({2, 0, 0});
    plant.object().SetActive(true);
    // Two radii of 0.1 touch up to a distance of 0.2, so 0.15 overlaps and 0.25 does not. With the
    // plant's radius raised to 0.3 the limit becomes 0.4 and the farther spot overlaps as well.
    EXPECT_TRUE(Contains(physics().OverlapSphere({2.15f, 0, 0}, 0.1f), plant));
    EXPECT_FALSE(Contains(physics().OverlapSphere({2.25f, 0, 0}, 0.1f), plant));
    plant.radius = 0.3f;
    EXPECT_TRUE(Contains(physics().OverlapSphere({2.25f, 0, 0}, 0.1f), plant));
}

TEST_F(Queries, OverlapsTouchMeshesBoxesAndCapsules) {
    MeshCollider& ground = Ground();
    EXPECT_TRUE(Contains(physics().OverlapSphere({1, 0.05f, 1}, 0.1f), ground));
    EXPECT_FALSE(Contains(physics().OverlapSphere({1, 0.2f, 1}, 0.1f), ground));

    GameObject& crate = scene.CreateObject("Crate");
    crate.transform().SetPosition({5, 5, 5});
    crate.transform().SetEulerAngles({0, 45, 0});
    auto& box = crate.AddBehaviour<BoxCollider>();
    box.size = {2, 2, 2};
    // Turned 45 degrees, its corner reaches sqrt(2) along x.
    EXPECT_TRUE(Contains(physics().OverlapSphere({5 + 1.45f, 5, 5}, 0.1f), box));
    // The query reaches in to 1.5, which is still outside the corner at about 1.414. An unturned
    // box would end at 1 and fail the check above, whose query reaches in to 1.35.
    EXPECT_FALSE(Contains(physics().OverlapSphere({5 + 1.6f, 5, 5}, 0.1f), box));

    GameObject& log = scene.CreateObject("Log");
    log.transform().SetPosition({-5, 5, 5});
    auto& capsule = log.AddBehaviour<CapsuleCollider>();
    // A capsule standing along y would swap the two results below: short along x and tall along y.
    capsule.direction = CapsuleDirection::xAxis;
    EXPECT_TRUE(Contains(physics().OverlapSphere({-5 + 1.05f, 5, 5}, 0.1f), capsule));
    EXPECT_FALSE(Contains(physics().OverlapSphere({-5, 5 + 0.65f, 5}, 0.1f), capsule));
}

TEST_F(Queries, CollidersTakeTheWorldScaleOfTheirObject) {
    GameObject& holder = scene.CreateObject("Holder");
    holder.transform().SetLocalScale({2, 2, 2});
    SphereCollider& sphere = Sphere({0, 0, 0}, 0.5f);
    sphere.center = {0, 1, 0};
    // With false the sphere keeps its local values and so takes on the holder's scale. Keeping its
    // world placement would cancel the scale that this test is about.
    sphere.object().SetParent(&holder, false);
    auto hit = physics().Raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.0f, 1e-5f);  // centre at 2, radius 1

    holder.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    hit = physics().Raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    // At scale 0.5 the centre is at 0.5 and the radius is 0.25, so the top is at 0.75. The new
    // scale counts without a frame in between.
    EXPECT_NEAR(hit->point.y, 0.75f, 1e-5f);
}

TEST_F(Queries, BadArgumentsReportNothingAndSayWhy) {
    // Stands where the bad queries point, so an empty answer comes from the arguments and not from
    // an empty scene.
    Sphere({0, 0, 0}, 0.5f);
    EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, 0, 0}, 10));
    EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, -1, 0}, -1));
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, -1).empty());
    const auto lines = scene.log().ReadNew();
    // Three refused calls leave two lines: the two bad rays account for a single one.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Raycast"), std::string::npos);
    EXPECT_NE(lines[1].find("OverlapSphere"), std::string::npos);
    // An infinite ray is fine.
    EXPECT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(Queries, MeshTrianglesThatReferToMissingVerticesAreLeftOut) {
    GameObject& o = scene.CreateObject("Broken");
    auto& mesh = o.AddBehaviour<MeshCollider>();
    // Of seven indices the first three form a valid triangle. The next three name vertex 7, though
    // there are only vertices 0 to 2, and the last index has no partners. Three indices remain,
    // and one log line covers both losses.
    mesh.SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}}, {0, 2, 1, 0, 7, 2, 1});
    EXPECT_EQ(mesh.mesh()->indices.size(), 3u);
    const auto lines = scene.log().ReadNew();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Broken'"), std::string::npos);
    // The remaining triangle covers the half of the square where x is not less than z, so (0.5,
    // -0.5) hits it and (-0.5, 0.5) does not.
    EXPECT_TRUE(physics().Raycast({0.5f, 1, -0.5f}, {0, -1, 0}, 2));
    EXPECT_FALSE(physics().Raycast({-0.5f, 1, 0.5f}, {0, -1, 0}, 2));
}

}  // namespace
}  // namespace engine::testing
