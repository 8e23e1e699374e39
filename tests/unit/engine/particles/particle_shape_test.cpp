/*
 * Checks where the emission shapes put new particles and which way they send them. One test runs a
 * whole system and traces its particles back to their start; the others sample a ParticleShape
 * directly, without a scene. Bounds alone would also hold for points bunched in one spot, so the
 * edge, cone and box tests require the extremes to come close to the limits too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "particles_fixture.h"

namespace engine::testing {
namespace {

constexpr int samples = 2000;

std::vector<ParticleEmitPoint> Sample(const ParticleShape& shape) {
    // The fixed seed draws the same points on each run, so checks on extremes and averages cannot
    // fail by chance now and then.
    Random random(9);
    std::vector<ParticleEmitPoint> points;
    for (int i = 0; i < samples; ++i) points.push_back(shape.Sample(random, 0.0f));
    return points;
}

TEST(ParticleShape, AnEdgeEmittedSystemEmitsOnlyAlongItsEdge) {
    // The park's ground strip: an edge at z = -7.5, its length scaled by 2, turned so that
    // its particles leave along +z.
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    // Particle positions are relative to the system, so this offset does not appear in the start
    // points checked below.
    ps.transform().SetPosition(Vec3(3.0f, 1.0f, 0.0f));
    ps.startSpeed = 1.8f;
    ps.emission.rateOverTime = 640.0f;
    ps.maxParticles = samples;
    ps.shape.shapeType = ParticleShapeType::singleSidedEdge;
    ps.shape.radius = 0.5f;
    ps.shape.radiusMode = ParticleRadiusMode::random;
    // Only x affects the edge's length; the y scale of 0 must not flatten the velocity, nor the z
    // scale of 15 stretch the offset of -7.5.
    ps.shape.scale = Vec3(2.0f, 0.0f, 15.0f);
    ps.shape.position = Vec3(-0.1f, 0.0f, -7.5f);
    ps.shape.rotation = Vec3(90.0f, 0.0f, 0.0f);
    f.Frames(64);
    // 640 per second for one second, all still alive and below the cap of 2000.
    ASSERT_EQ(ps.particleCount(), 640);

    float lowest = 1e9f;
    float highest = -1e9f;
    for (const Particle& p : ps.particles()) {
        EXPECT_NEAR(p.velocity.x, 0.0f, 1e-5f);
        EXPECT_NEAR(p.velocity.y, 0.0f, 1e-5f);
        EXPECT_NEAR(p.velocity.z, 1.8f, 1e-5f);
        // Back to where it left the edge: every particle started on it.
        const Vec3 start = p.position - p.velocity * (p.startLifetime - p.remainingLifetime);
        EXPECT_NEAR(start.y, 0.0f, 1e-4f);
        EXPECT_NEAR(start.z, -7.5f, 1e-4f);
        // Half the length is 0.5 * 2 = 1 around x = -0.1, so the edge runs from -1.1 to 0.9.
        EXPECT_GE(start.x, -1.1f - 1e-4f);
        EXPECT_LE(start.x, 0.9f + 1e-4f);
        lowest = std::min(lowest, start.x);
        highest = std::max(highest, start.x);
    }
    // Spread over the whole edge, not bunched at one point.
    EXPECT_LT(lowest, -1.0f);
    EXPECT_GT(highest, 0.8f);
}

TEST(ParticleShape, ALoopingEdgeSweepsFromOneEndToTheOther) {
    ParticleShape edge;
    edge.shapeType = ParticleShapeType::singleSidedEdge;
    edge.radius = 2.0f;
    edge.radiusSpeed = 0.5f;  // one sweep every two seconds
    Random random(1);
    edge.radiusMode = ParticleRadiusMode::loop;
    EXPECT_FLOAT_EQ(edge.Sample(random, 0.0f).position.x, -2.0f);
    EXPECT_FLOAT_EQ(edge.Sample(random, 1.0f).position.x, 0.0f);
    // 2.5 s * 0.5 is 1.25 sweeps; the loop keeps the fraction, so x = -2 + 0.25 * 4 = -1.
    EXPECT_FLOAT_EQ(edge.Sample(random, 2.5f).position.x, -1.0f);
    edge.radiusMode = ParticleRadiusMode::pingPong;
    EXPECT_FLOAT_EQ(edge.Sample(random, 1.0f).position.x, 0.0f);
    EXPECT_FLOAT_EQ(edge.Sample(random, 2.0f).position.x, 2.0f);
    EXPECT_FLOAT_EQ(edge.Sample(random, 3.0f).position.x, 0.0f);
    // 2.25 sweeps: out, back, then a quarter of the way out again.
    EXPECT_FLOAT_EQ(edge.Sample(random, 4.5f).position.x, -1.0f);
}

TEST(ParticleShape, AConeEmitsFromItsDiscWithinItsAngle) {
    ParticleShape cone;
    cone.angle = 30.0f;
    cone.radius = 0.5f;
    float widest = 0.0f;
    for (const ParticleEmitPoint& e : Sample(cone)) {
        EXPECT_NEAR(e.position.z, 0.0f, 1e-6f);
        EXPECT_LE(glm::length(Vec2(e.position)), 0.5f + 1e-5f);
        EXPECT_NEAR(glm::length(e.direction), 1.0f, 1e-5f);
        // Rounding can push z just above 1, where acos gives NaN, hence the clamp.
        const float tilt = glm::degrees(std::acos(std::clamp(e.direction.z, -1.0f, 1.0f)));
        EXPECT_LE(tilt, 30.0f + 1e-3f);
        widest = std::max(widest, tilt);
        // Points further out lean further out, away from the axis.
        if (glm::length(Vec2(e.position)) > 0.01f) {
            EXPECT_GT(glm::dot(Vec2(e.position), Vec2(e.direction)), 0.0f);
        }
    }
    EXPECT_GT(widest, 29.0f);
}

TEST(ParticleShape, ASphereEmitsFromItsVolumeOutwards) {
    ParticleShape sphere;
    sphere.shapeType = ParticleShapeType::sphere;
    sphere.radius = 2.0f;
    Vec3 sum(0.0f);
    for (const ParticleEmitPoint& e : Sample(sphere)) {
        EXPECT_LE(glm::length(e.position), 2.0f + 1e-5f);
        EXPECT_NEAR(glm::length(e.direction), 1.0f, 1e-5f);
        // At the centre there is no outward direction to compare with, and normalize would divide
        // by almost zero.
        if (glm::length(e.position) > 1e-3f) {
            EXPECT_NEAR(glm::dot(glm::normalize(e.position), e.direction), 1.0f, 1e-4f);
        }
        sum += e.direction;
    }
    // For 2000 evenly spread unit vectors the mean is about 1 / sqrt(2000) = 0.02 long, so 0.1
    // leaves ample room.
    EXPECT_LT(glm::length(sum / static_cast<float>(samples)), 0.1f);  // no favoured side
}

TEST(ParticleShape, ABoxEmitsFromInsideItsSizeAlongZ) {
    ParticleShape box;
    box.shapeType = ParticleShapeType::box;
    box.boxSize = Vec3(4.0f, 1.0f, 0.0f);
    Vec3 reach(0.0f);
    for (const ParticleEmitPoint& e : Sample(box)) {
        EXPECT_LE(std::abs(e.position.x), 2.0f);
        EXPECT_LE(std::abs(e.position.y), 0.5f);
        EXPECT_EQ(e.position.z, 0.0f);
        EXPECT_EQ(e.direction, Vec3(0.0f, 0.0f, 1.0f));
        reach = glm::max(reach, glm::abs(e.position));
    }
    EXPECT_GT(reach.x, 1.9f);
    EXPECT_GT(reach.y, 0.45f);
}

TEST(ParticleShape, PlacementMovesTurnsAndScalesTheShape) {
    ParticleShape box;
    box.shapeType = ParticleShapeType::box;
    box.boxSize = Vec3(0.0f, 0.0f, 2.0f);  // points on the shape's z axis only
    box.position = Vec3(1.0f, 2.0f, 3.0f);
    box.rotation = Vec3(0.0f, 90.0f, 0.0f);  // the shape's +Z is the system's +X
    box.scale = Vec3(1.0f, 1.0f, 3.0f);
    for (const ParticleEmitPoint& e : Sample(box)) {
        EXPECT_NEAR(e.direction.x, 1.0f, 1e-5f);
        EXPECT_NEAR(e.position.y, 2.0f, 1e-5f);
        EXPECT_NEAR(e.position.z, 3.0f, 1e-5f);
        // The half length of 1 is scaled by 3 and turned from z onto x, so points lie within 3 of
        // x = 1. The offset itself is neither turned nor scaled.
        EXPECT_LE(std::abs(e.position.x - 1.0f), 3.0f + 1e-5f);
    }
}

}  // namespace
}  // namespace engine::testing
