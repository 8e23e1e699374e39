#include <gtest/gtest.h>

#include <vector>

#include "particles_fixture.h"

namespace engine::testing {
namespace {

struct RateCase {
    float rate;
    float frameSeconds;
    int frames;
    int expected;
};

TEST(ParticleEmission, RateOverTimeEmitsItsShareOfEveryFrame) {
    const RateCase cases[] = {
        {10.0f, 1.0f / 60.0f, 60, 10},   // a frame time that does not sum exactly
        {10.0f, 1.0f / 60.0f, 59, 9},    // the tenth particle is due at the end of frame 60
        {30.0f, 1.0f / 30.0f, 45, 45},
        {7.5f, 0.1f, 20, 15},
        {0.5f, 1.0f / 64.0f, 255, 1},    // less than one per second
        {1000.0f, 1.0f / 64.0f, 16, 250},  // many per frame
        {0.0f, 1.0f / 64.0f, 64, 0},
        {-5.0f, 1.0f / 64.0f, 64, 0},
    };
    for (const RateCase& c : cases) {
        ParticlesFixture f;
        ParticleSystem& ps = f.System();
        ps.emission.rateOverTime = c.rate;
        for (int i = 0; i < c.frames; ++i) f.scene.Step(c.frameSeconds);
        EXPECT_EQ(ps.particleCount(), c.expected) << "rate " << c.rate << " over " << c.frames << " frames";
    }
}

TEST(ParticleEmission, ParticlesBornWithinAFrameHaveAlreadyAgedAndMoved) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.emission.rateOverTime = 128.0f;  // two per frame: half-way through and at its end
    ps.startLifetime = 1.0f;
    ps.startSpeed = 1.0f;
    ps.shape.shapeType = ParticleShapeType::box;  // from the origin along +z
    ps.shape.boxSize = Vec3(0.0f);
    f.Frames(1);
    ASSERT_EQ(ps.particleCount(), 2);
    EXPECT_FLOAT_EQ(ps.particles()[0].remainingLifetime, 1.0f - frameTime / 2.0f);
    EXPECT_FLOAT_EQ(ps.particles()[0].position.z, frameTime / 2.0f);
    EXPECT_FLOAT_EQ(ps.particles()[0].startLifetime, 1.0f);
    EXPECT_FLOAT_EQ(ps.particles()[1].remainingLifetime, 1.0f);
    EXPECT_FLOAT_EQ(ps.particles()[1].position.z, 0.0f);
}

TEST(ParticleEmission, ParticlesDieWhenTheirLifetimeIsUsedUp) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.emission.rateOverTime = 64.0f;
    ps.startLifetime = 0.5f;
    f.Frames(200);
    // Steady state: half a second of emission is alive.
    EXPECT_EQ(ps.particleCount(), 32);
}

TEST(ParticleEmission, BurstsFireOncePerCycleAtTheirTime) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.duration = 1.0f;
    ps.emission.bursts = {{0.0f, 5}, {0.5f, 3}};
    f.Frames(1);
    EXPECT_EQ(ps.particleCount(), 5);
    f.Frames(31);  // up to 0.5 s, not included
    EXPECT_EQ(ps.particleCount(), 5);
    f.Frames(1);
    EXPECT_EQ(ps.particleCount(), 8);
    f.Frames(31);  // up to the end of the first cycle
    EXPECT_EQ(ps.particleCount(), 8);
    f.Frames(1);  // the second cycle begins with its burst
    EXPECT_EQ(ps.particleCount(), 13);
    f.Frames(64);
    EXPECT_EQ(ps.particleCount(), 21);
}

TEST(ParticleEmission, NonLoopingSystemFiresItsBurstsOnceAndEndsWithItsLastParticle) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.duration = 1.0f;
    ps.looping = false;
    ps.startLifetime = 1.5f;
    ps.emission.bursts = {{0.0f, 5}, {0.5f, 3}, {1.0f, 7}};  // the last is past the cycle
    f.Frames(64);
    EXPECT_EQ(ps.particleCount(), 8);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    f.Frames(64);  // the burst at 0.5 s dies at 2 s
    EXPECT_EQ(ps.particleCount(), 0);
    f.Frames(1);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    f.Frames(1);
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST(ParticleEmission, NonLoopingRateStopsAtTheEndOfTheCycle) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.duration = 0.5f;
    ps.looping = false;
    ps.emission.rateOverTime = 64.0f;
    f.Frames(100);
    EXPECT_EQ(ps.particleCount(), 32);
}

TEST(ParticleEmission, DisabledEmissionEmitsNeitherRateNorBursts) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.emission.rateOverTime = 100.0f;
    ps.emission.bursts = {{0.0f, 10}};
    ps.emission.enabled = false;
    f.Frames(64);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    ps.emission.enabled = true;
    f.Frames(1);
    // Switching emission back on owes nothing for the time it was off.
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LE(ps.particleCount(), 2);
}

TEST(ParticleEmission, MaxParticlesCapsRateBurstsEmitAndALoweredLimit) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.maxParticles = 50;
    ps.emission.rateOverTime = 1000.0f;
    ps.emission.bursts = {{0.0f, 40}};
    f.Frames(1);
    EXPECT_EQ(ps.particleCount(), 50);
    f.Frames(64);
    EXPECT_EQ(ps.particleCount(), 50);
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 50);
    ps.maxParticles = 20;
    f.Frames(1);
    EXPECT_EQ(ps.particleCount(), 20);
    ps.maxParticles = 0;
    f.Frames(1);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleEmission, NewParticlesTakeTheStartSettingsOfTheirMoment) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.startColor = {1.0f, 0.0f, 0.0f, 0.5f};
    ps.startSize = 2.0f;
    ps.Emit(1);
    ps.startColor = {0.0f, 1.0f, 0.0f, 1.0f};
    ps.startSize = 3.0f;
    ps.Emit(1);
    ASSERT_EQ(ps.particleCount(), 2);
    EXPECT_EQ(ps.particles()[0].color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(ps.particles()[0].size, 2.0f);
    EXPECT_EQ(ps.particles()[1].color, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(ps.particles()[1].size, 3.0f);
}

TEST(ParticleEmission, ADurationOfZeroDoesNotStallTheFrame) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.duration = 0.0f;
    ps.maxParticles = 100000;
    ps.emission.bursts = {{0.0f, 1}};
    f.Frames(64);
    // One burst per shortest cycle (0.05 s): 20 in a second, give or take the last frame.
    EXPECT_GE(ps.particleCount(), 19);
    EXPECT_LE(ps.particleCount(), 21);
}

// A frame far longer than a particle's life (a stalled clock, a huge fixed step) costs no
// more than filling the system once, and what it leaves are the particles of its last moments.
TEST(ParticleEmission, AHugeFrameEmitsAtMostAFullSystemOfLiveParticles) {
    struct Case {
        const char* label;
        float rate;
        std::vector<ParticleBurst> bursts;
        float lifetime;
    };
    for (const Case& c : {Case{"rate", 1000.0f, {}, 2.0f}, Case{"bursts each cycle", 0.0f, {{0.0f, 3}}, 2.0f},
                          Case{"both, shortest cycle", 500.0f, {{0.01f, 2}}, 0.5f},
                          Case{"dead at birth", 1000.0f, {{0.0f, 3}}, 0.0f}}) {
        SCOPED_TRACE(c.label);
        ParticlesFixture f;
        ParticleSystem& ps = f.System();
        ps.duration = 0.0f;  // the shortest cycle: the most bursts per second
        ps.maxParticles = 200;
        ps.emission.rateOverTime = c.rate;
        ps.emission.bursts = c.bursts;
        ps.startLifetime = c.lifetime;
        f.Frames(1);
        f.scene.Step(1e8f);
        EXPECT_LE(ps.particleCount(), 200);
        if (c.lifetime > 0.0f) {
            EXPECT_GT(ps.particleCount(), 0);
        }
        for (const Particle& p : ps.particles()) {
            EXPECT_GT(p.remainingLifetime, 0.0f);
            EXPECT_LE(p.remainingLifetime, c.lifetime);
        }
        // And it goes on emitting normally afterwards.
        f.Frames(1);
        if (c.lifetime > 0.0f) {
            EXPECT_GT(ps.particleCount(), 0);
        }
    }
}

}  // namespace
}  // namespace engine::testing
