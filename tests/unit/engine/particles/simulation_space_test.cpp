/*
 * Checks where particles are stored and how they move when a system simulates in its emitter's
 * frame or in world space, and that a seed repeats a run. The tests move, turn or scale the
 * emitter and then look at stored values directly or map them through simulationToWorld, which
 * lets one expected value serve both spaces. Several start from a single particle without speed,
 * so a change in its place can come only from the emitter or from gravity.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/particle_world.h"
#include "particles_fixture.h"

namespace engine::testing {
namespace {

// The fourth component is 1 so that the matrix's translation applies to the position. Velocities
// must leave it out, as the gravity test does.
Vec3 WorldPosition(const ParticleSystem& ps, const Particle& p) {
    return Vec3(ps.simulationToWorld() * Vec4(p.position, 1.0f));
}

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// A still particle emitted at the origin of an emitter standing at (1, 0, 0).
ParticleSystem& StillEmitter(ParticlesFixture& f, ParticleSimulationSpace space) {
    ParticleSystem& ps = f.System();
    ps.simulationSpace = space;
    ps.startSpeed = 0.0f;
    // With radius 0 the sphere shrinks to one point, so the particle starts exactly at the
    // emitter, whatever direction is drawn.
    ps.shape.shapeType = ParticleShapeType::sphere;
    ps.shape.radius = 0.0f;
    ps.transform().SetPosition(Vec3(1.0f, 0.0f, 0.0f));
    // Emitted last, because a world-space particle takes its place from the emitter at this
    // moment. Before the move it would be stored at the origin instead of (1, 0, 0).
    ps.Emit(1);
    return ps;
}

TEST(ParticleSimulationSpace, LocalParticlesFollowAMovingEmitterWorldParticlesStay) {
    ParticlesFixture f;
    ParticleSystem& local = StillEmitter(f, ParticleSimulationSpace::local);
    ParticleSystem& world = StillEmitter(f, ParticleSimulationSpace::world);
    ExpectNear(local.particles()[0].position, Vec3(0.0f), "local particles are stored in the emitter's frame");
    ExpectNear(world.particles()[0].position, Vec3(1.0f, 0.0f, 0.0f), "world particles in world space");

    for (ParticleSystem* ps : {&local, &world}) ps->transform().SetPosition(Vec3(5.0f, 2.0f, 0.0f));
    // The frames give a system that wrongly ties world particles to the emitter the chance to drag
    // them along.
    f.Frames(3);
    ExpectNear(WorldPosition(local, local.particles()[0]), Vec3(5.0f, 2.0f, 0.0f), "local");
    ExpectNear(WorldPosition(world, world.particles()[0]), Vec3(1.0f, 0.0f, 0.0f), "world");
}

TEST(ParticleSimulationSpace, WorldParticlesLeaveAlongTheEmitterAxisOfTheirMoment) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.simulationSpace = ParticleSimulationSpace::world;
    ps.startSpeed = 2.0f;
    ps.shape.shapeType = ParticleShapeType::box;  // straight along the shape's +Z
    ps.shape.boxSize = Vec3(0.0f);
    ps.transform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));  // +Z turns to +X
    ps.Emit(1);
    // The emitter is turned back before any frame runs, so the particle flies along +X only if its
    // direction was fixed at emission.
    ps.transform().SetEulerAngles(Vec3(0.0f));
    // 32 frames are 0.5 s, and at speed 2 that is 1 unit.
    f.Frames(32);
    ExpectNear(ps.particles()[0].velocity, Vec3(2.0f, 0.0f, 0.0f), "velocity");
    ExpectNear(ps.particles()[0].position, Vec3(1.0f, 0.0f, 0.0f), "position");
}

TEST(ParticleSimulationSpace, ChangingTheSpaceKeepsTheParticlesWhereTheyAre) {
    ParticlesFixture f;
    ParticleSystem& ps = StillEmitter(f, ParticleSimulationSpace::local);
    ps.transform().SetLocalScale(Vec3(2.0f));
    ps.simulationSpace = ParticleSimulationSpace::world;
    // A frame runs before the move, so the switch is settled while the emitter still stands at x =
    // 1. Converted after the move, the particle would end up at x = -3.
    f.Frames(1);
    ps.transform().SetPosition(Vec3(-3.0f, 0.0f, 0.0f));
    f.Frames(1);
    ExpectNear(WorldPosition(ps, ps.particles()[0]), Vec3(1.0f, 0.0f, 0.0f), "to world");

    ps.simulationSpace = ParticleSimulationSpace::local;
    std::vector<Particle> live;
    // No frame runs after this switch, so GetParticles itself has to return converted positions.
    // The particle is at world x = 1 and the emitter at -3, a distance of 4, which the scale of 2
    // turns into a local 2.
    ps.GetParticles(live);
    ExpectNear(live[0].position, Vec3(2.0f, 0.0f, 0.0f), "back to local, in the scaled frame");
}

TEST(ParticleSimulationSpace, GravityPullsWorldDownInEitherSpace) {
    for (ParticleSimulationSpace space : {ParticleSimulationSpace::local, ParticleSimulationSpace::world}) {
        ParticlesFixture f;
        f.scene.Service<ParticleWorld>().gravity = Vec3(0.0f, -8.0f, 0.0f);
        ParticleSystem& ps = StillEmitter(f, space);
        ps.gravityModifier = 0.5f;
        // Turned over, a local particle that falls in the world must gain velocity along its own
        // +Y. Gravity applied without this conversion would send it upwards.
        ps.transform().SetEulerAngles(Vec3(0.0f, 0.0f, 180.0f));  // upside down
        f.Frames(64);
        const Particle& p = ps.particles()[0];
        // The 3x3 part leaves out the translation, which must not be added to a velocity. The
        // expected -4 is -8 times the modifier 0.5 over one second.
        const Vec3 worldVelocity = glm::mat3(ps.simulationToWorld()) * p.velocity;
        ExpectNear(worldVelocity, Vec3(0.0f, -4.0f, 0.0f), "after one second");
        // The exact fall is 4 / 2 = 2 units. The bound of 1.9 leaves room for the error of
        // stepping in 64 parts.
        EXPECT_LT(WorldPosition(ps, p).y, -1.9f);
    }
}

std::vector<Particle> RunSeeded(std::uint64_t seed) {
    ParticlesFixture f(seed);
    ParticleSystem& ps = f.System();
    ps.emission.rateOverTime = 50.0f;
    ps.emission.bursts = {{0.25f, 20}};
    ps.shape.shapeType = ParticleShapeType::sphere;
    // 90 frames are about 1.41 s: the rate gives 70 particles and the burst 20, and none reach the
    // lifetime of 100 s.
    f.Frames(90);
    std::vector<Particle> live;
    ps.GetParticles(live);
    return live;
}

TEST(ParticleSimulationSpace, TheSameSeedGivesTheSameParticles) {
    const std::vector<Particle> a = RunSeeded(42);
    const std::vector<Particle> b = RunSeeded(42);
    const std::vector<Particle> c = RunSeeded(43);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Compared exactly and without a tolerance, since equal seeds must replay the same random
    // draws in the same order.
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].remainingLifetime, b[i].remainingLifetime);
    }
    // Another seed changes where particles go but not how many there are, as neither the rate nor
    // the burst is random here.
    ASSERT_EQ(a.size(), c.size());
    EXPECT_NE(a[0].position, c[0].position);
}

}  // namespace
}  // namespace engine::testing
