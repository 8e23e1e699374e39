/*
 * Checks ray casts and point distances against spheres, capsules and boxes centred on the origin,
 * without a scene or bodies. Small builders fill the one struct that serves all three kinds, and a
 * table pairs rays with the distance and normal they should report. A ray that starts inside a
 * shape is expected to miss it. Two further tests cover precision on very long rays and the
 * distance from a point to the surface.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/primitive_shape.h"

namespace engine::testing {
namespace {

PrimitiveShape SphereOf(float r) { return {PrimitiveShape::Kind::sphere, r, 0.0f, 1, Vec3(0.0f)}; }
// The half segment leaves out the round caps: with radius 0.5 and half segment 1 the capsule ends
// 1.5 from its centre. Axis 0, 1 or 2 lays it along x, y or z.
PrimitiveShape CapsuleOf(float r, float halfSegment, int axis) {
    return {PrimitiveShape::Kind::capsule, r, halfSegment, axis, Vec3(0.0f)};
}
// Takes half extents, so {1, 2, 3} is a box 2 by 4 by 6. Radius, segment and axis are fillers that
// a box has no use for.
PrimitiveShape BoxOf(Vec3 half) { return {PrimitiveShape::Kind::box, 0.0f, 0.0f, 1, half}; }

struct RayCase {
    const char* name;
    PrimitiveShape shape;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    std::optional<float> distance;  // none: a miss
    // Not read when a miss is expected, so those rows leave it empty.
    Vec3 normal;
};

TEST(PrimitiveShape, RaysEnterFromOutsideOnlyAndReportTheEntryFace) {
    // The expected distances follow from the sizes. A ray from y = 2 meets a sphere of radius 0.5
    // after 1.5, so the same ray with length 1.4 misses. At height 1.7 a ray passes the upright
    // capsule, whose top is at 1.5.
    const RayCase cases[] = {
        {"sphere from above", SphereOf(0.5f), {0, 2, 0}, {0, -1, 0}, 10, 1.5f, {0, 1, 0}},
        {"sphere from inside", SphereOf(0.5f), {0, 0.2f, 0}, {0, -1, 0}, 10, std::nullopt, {}},
        {"sphere from its surface", SphereOf(0.5f), {0, 0.5f, 0}, {0, 1, 0}, 10, std::nullopt, {}},
        {"sphere behind the ray", SphereOf(0.5f), {0, 2, 0}, {0, 1, 0}, 10, std::nullopt, {}},
        {"sphere past the length", SphereOf(0.5f), {0, 2, 0}, {0, -1, 0}, 1.4f, std::nullopt, {}},
        {"sphere grazed beside", SphereOf(0.5f), {0.6f, 2, 0}, {0, -1, 0}, 10, std::nullopt, {}},
        {"capsule side", CapsuleOf(0.5f, 1.0f, 1), {3, 0.8f, 0}, {-1, 0, 0}, 10, 2.5f, {1, 0, 0}},
        {"capsule cap along its axis", CapsuleOf(0.5f, 1.0f, 1), {0, 5, 0}, {0, -1, 0}, 10, 3.5f, {0, 1, 0}},
        {"capsule lying along x, hit on its end", CapsuleOf(0.5f, 1.0f, 0), {4, 0, 0}, {-1, 0, 0}, 10, 2.5f, {1, 0, 0}},
        {"capsule from inside its cap", CapsuleOf(0.5f, 1.0f, 1), {0, 1.3f, 0}, {0, -1, 0}, 10, std::nullopt, {}},
        {"capsule passing beside the caps", CapsuleOf(0.5f, 1.0f, 1), {3, 1.7f, 0}, {-1, 0, 0}, 10, std::nullopt, {}},
        {"box face", BoxOf({1, 2, 3}), {0, 0, 10}, {0, 0, -1}, 20, 7.0f, {0, 0, 1}},
        {"box from below", BoxOf({1, 2, 3}), {0.5f, -5, 0}, {0, 1, 0}, 20, 3.0f, {0, -1, 0}},
        {"box from inside", BoxOf({1, 2, 3}), {0.5f, 1, 0}, {1, 0, 0}, 20, std::nullopt, {}},
        {"box missed diagonally", BoxOf({1, 1, 1}), {3, 0, 0}, {0.0f, 0.7071f, 0.7071f}, 20, std::nullopt, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Normalised because the diagonal row holds rounded numbers, and the distance is in world
        // units only for a direction of length 1.
        auto hit = RaycastShape(c.shape, c.origin, glm::normalize(c.direction), c.maxDistance);
        // Ends the test on a mismatch, so after the next line both the hit and the expected
        // distance hold a value.
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, *c.distance, 1e-5f);
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-5f);
    }
}

TEST(PrimitiveShape, SmallShapesFarDownLongRaysKeepTheirPrecision) {
    for (const PrimitiveShape& shape : {SphereOf(0.01f), CapsuleOf(0.01f, 0.02f, 0)}) {
        auto hit = RaycastShape(shape, {0, 10000, 0}, {0, -1, 0}, 20000);
        ASSERT_TRUE(hit);
        // The capsule lies along x, so both shapes have their top at y = 0.01. Floats near 10000
        // are about 0.001 apart, and the tolerance allows roughly three such steps.
        EXPECT_NEAR(hit->distance, 9999.99f, 3e-3f);
        // Passes 0.001 outside the radius. Squaring the start distance gives 1e8, where floats are
        // 8 apart, so a solution built on that square would lose the radius altogether.
        EXPECT_FALSE(RaycastShape(shape, {0, 10000, 0.011f}, {0, -1, 0}, 20000));
    }
}

TEST(PrimitiveShape, DistancesAreZeroInsideAndMeasuredToTheSurfaceOutside) {
    EXPECT_FLOAT_EQ(DistanceToShape(SphereOf(1), {0, 0.5f, 0}), 0.0f);
    EXPECT_FLOAT_EQ(DistanceToShape(SphereOf(1), {0, 3, 0}), 2.0f);
    // Along z the capsule ends at 1 + 0.5 = 1.5, which leaves 0.5 to the point. In the next line
    // the point is beside the segment, so 2 - 0.5 = 1.5.
    EXPECT_FLOAT_EQ(DistanceToShape(CapsuleOf(0.5f, 1, 2), {0, 0, 2}), 0.5f);
    EXPECT_FLOAT_EQ(DistanceToShape(CapsuleOf(0.5f, 1, 2), {2, 0, 0.5f}), 1.5f);
    EXPECT_FLOAT_EQ(DistanceToShape(BoxOf({1, 1, 1}), {0.9f, -0.9f, 0}), 0.0f);
    // The point is 3 beyond the box in x and 4 in y, so the nearest spot is an edge at distance 5.
    EXPECT_FLOAT_EQ(DistanceToShape(BoxOf({1, 1, 1}), {4, 5, 0}), 5.0f);
}

}  // namespace
}  // namespace engine::testing
