/*
 * Checks the round trip of reading a system's particles out, editing them and writing them back.
 * GetParticles fills the caller's list; SetParticles replaces the system's contents with the first
 * count entries, leaving out those without lifetime and those beyond maxParticles. The tests start
 * from the same five particles, whose x positions 0 to 4 show which survived and in what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "particles_fixture.h"

namespace engine::testing {
namespace {

// Five particles lined up along x, so each can be recognised after a rewrite.
ParticleSystem& LinedUp(ParticlesFixture& f) {
    ParticleSystem& ps = f.System();
    ps.startSpeed = 0.0f;
    std::vector<Particle> line(5);
    for (std::size_t i = 0; i < line.size(); ++i) {
        line[i].position = Vec3(static_cast<float>(i), 0.0f, 0.0f);
        // Has to be above zero, or SetParticles would drop the particle right away.
        line[i].remainingLifetime = 10.0f;
        line[i].startLifetime = 10.0f;
    }
    ps.SetParticles(line, 5);
    return ps;
}

std::vector<float> Xs(const ParticleSystem& ps) {
    std::vector<float> xs;
    for (const Particle& p : ps.particles()) xs.push_back(p.position.x);
    return xs;
}

TEST(ParticleBuffer, ParticlesWrittenBackWithoutLifetimeAreGoneAndTheRestKeepTheirEdits) {
    ParticlesFixture f;
    ParticleSystem& ps = LinedUp(f);
    std::vector<Particle> live;
    ASSERT_EQ(ps.GetParticles(live), 5);
    ASSERT_EQ(live.size(), 5u);
    live[1].remainingLifetime = 0.0f;
    live[3].remainingLifetime = -2.0f;
    for (Particle& p : live) p.velocity = Vec3(0.0f, 0.0f, 64.0f);
    ps.SetParticles(live, static_cast<int>(live.size()));

    EXPECT_EQ(ps.particleCount(), 3);
    EXPECT_EQ(Xs(ps), (std::vector<float>{0.0f, 2.0f, 4.0f}));
    f.Frames(1);
    // 64 units per second over a frame of 1/64 second is a step of 1, which shows that the edited
    // velocity was taken over.
    for (const Particle& p : ps.particles()) EXPECT_FLOAT_EQ(p.position.z, 1.0f);
    EXPECT_TRUE(f.scene.log().lines().empty());
}

TEST(ParticleBuffer, CountsOutsideTheBufferAreClampedAndLogged) {
    struct Case {
        int count;
        std::vector<float> kept;
        bool logged;
    };
    // A count of 9 is cut to the 5 entries given and -1 is raised to 0, both logged; 0 is valid
    // and just empties the system.
    const Case cases[] = {
        {2, {0.0f, 1.0f}, false},
        {0, {}, false},
        {9, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}, true},
        {-1, {}, true},
    };
    for (const Case& c : cases) {
        ParticlesFixture f;
        ParticleSystem& ps = LinedUp(f);
        std::vector<Particle> live;
        ps.GetParticles(live);
        ps.SetParticles(live, c.count);
        EXPECT_EQ(Xs(ps), c.kept) << "count " << c.count;
        EXPECT_EQ(!f.scene.log().lines().empty(), c.logged) << "count " << c.count;
    }
}

TEST(ParticleBuffer, TheLiveParticlesThemselvesCanBeWrittenBack) {
    ParticlesFixture f;
    ParticleSystem& ps = LinedUp(f);
    // The source comes from the system itself, with no copy made here, so SetParticles must not
    // clear its particles before reading them.
    ps.SetParticles(ps.particles(), 3);
    EXPECT_EQ(Xs(ps), (std::vector<float>{0.0f, 1.0f, 2.0f}));
}

TEST(ParticleBuffer, MoreThanMaxParticlesKeepsTheFirstOnesAndLogs) {
    ParticlesFixture f;
    ParticleSystem& ps = LinedUp(f);
    ps.maxParticles = 2;
    std::vector<Particle> live;
    ps.GetParticles(live);
    live[0].remainingLifetime = 0.0f;  // removed ones do not count towards the limit
    ps.SetParticles(live, 5);
    // Entry 0 takes up no place, so 1 and 2 fill the limit; 3 and 4 are left out under a single
    // log line.
    EXPECT_EQ(Xs(ps), (std::vector<float>{1.0f, 2.0f}));
    ASSERT_EQ(f.scene.log().lines().size(), 1u);
    EXPECT_NE(f.scene.log().lines()[0].find("maxParticles"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
