/*
 * Takes particle systems through play, pause, stop, clear and copying, and checks each state
 * mainly by counting live particles after a known number of frames. A frame is 1/64 s, so a rate
 * of 64 gives one particle a frame, and a burst at time 0 adds its count on the first frame.
 * Systems from the fixture's helper start with no rate emission and a lifetime of 100 s, so a test
 * counts just what it switches on. The family tests share four systems in a small hierarchy, with
 * three particles in each, to tell calls that reach descendants from calls that do not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "particles_fixture.h"

namespace engine::testing {
namespace {

TEST(ParticlePlayback, PlayOnAwakeStartsTheSystemWhenItsObjectIsFirstActive) {
    ParticlesFixture f;
    GameObject& hidden = f.scene.CreateObject("Hidden");
    // The object is switched off before the system is added. In the other order the system would
    // be added to an active object and the test could not see it wait.
    hidden.SetActive(false);
    ParticleSystem& later = hidden.AddBehaviour<ParticleSystem>();
    ParticleSystem& manual = f.scene.CreateObject("Manual").AddBehaviour<ParticleSystem>();
    manual.playOnAwake = false;
    // The flag is cleared after the system was added to an active object, so Stop makes sure that
    // it is not already playing.
    manual.Stop();
    f.Frames(10);
    EXPECT_FALSE(later.isPlaying());
    EXPECT_EQ(later.particleCount(), 0);
    EXPECT_FALSE(manual.isPlaying());
    EXPECT_EQ(manual.particleCount(), 0);

    hidden.SetActive(true);
    EXPECT_TRUE(later.isPlaying());
    // 64 frames are exactly one second. The count also needs the first of the ten particles to be
    // still alive at its end.
    f.Frames(64);
    EXPECT_EQ(later.particleCount(), 10);  // the default rate of 10 per second
}

TEST(ParticlePlayback, APausedSystemHoldsItsParticlesStillAndPlayResumesIt) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.startSpeed = 2.0f;
    ps.startLifetime = 1.0f;
    ps.emission.rateOverTime = 64.0f;
    f.Frames(10);
    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    // Copied by value, so that later frames cannot change what the held particles are compared
    // with.
    const std::vector<Particle> before(ps.particles().begin(), ps.particles().end());
    const float clock = ps.time();
    // 200 frames are 3.125 s against a lifetime of 1 s, so a simulation that kept running would
    // have removed all ten held particles.
    f.Frames(200);  // longer than the particles' lifetime
    // An assertion that ends the test here, because the loop below indexes the live particles by
    // the size of the copy.
    ASSERT_EQ(ps.particleCount(), static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps.particles()[i].position, before[i].position);
        EXPECT_EQ(ps.particles()[i].remainingLifetime, before[i].remainingLifetime);
    }
    EXPECT_EQ(ps.time(), clock);

    ps.Play();
    EXPECT_FALSE(ps.isPaused());
    EXPECT_TRUE(ps.isPlaying());
    f.Frames(1);
    // Ten held particles plus one for the single frame. Time spent paused is not made up, or up to
    // 200 more would appear at once.
    EXPECT_EQ(ps.particleCount(), 11);
    EXPECT_NE(ps.particles()[0].position, before[0].position);
}

TEST(ParticlePlayback, AStoppedSystemStopsEmittingAndItsParticlesDieOut) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.startLifetime = 0.5f;
    ps.emission.rateOverTime = 64.0f;
    ps.emission.bursts = {{0.0f, 4}};
    f.Frames(16);
    // 16 from the rate, one a frame, and 4 from the burst.
    ASSERT_EQ(ps.particleCount(), 20);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isPaused());
    f.Frames(1);
    EXPECT_EQ(ps.particleCount(), 20);  // still alive, none new
    // This brings the total to 16 + 1 + 15 = 32 frames, which is 0.5 s and so the full lifetime of
    // a particle born at time 0.
    f.Frames(15);
    // The burst, born at the very start, reached its half second; the rate's particles,
    // born at the end of each frame, are younger.
    EXPECT_EQ(ps.particleCount(), 16);
    // The youngest particle was born at the end of frame 16 and reaches 0.5 s at frame 48, which
    // is the total after this step.
    f.Frames(16);
    EXPECT_EQ(ps.particleCount(), 0);

    // Play after Stop starts a fresh cycle, burst included.
    ps.Play();
    f.Frames(1);
    // 4 from the burst at time 0 of the new cycle and 1 from the rate.
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST(ParticlePlayback, PlayAfterPauseOfAStoppedSystemStartsIt) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.emission.bursts = {{0.0f, 3}};
    // No frame has run yet, so the burst at time 0 has not fired and is still due when the system
    // is started.
    ps.Stop();
    ps.Pause();
    f.Frames(5);
    EXPECT_EQ(ps.particleCount(), 0);
    // Were the pause to remember the stopped state, Play would only return to it and the count
    // would stay 0.
    ps.Play();
    f.Frames(1);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST(ParticlePlayback, ClearRemovesTheLiveParticlesAndKeepsTheState) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.emission.rateOverTime = 64.0f;
    f.Frames(10);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
    f.Frames(1);
    // One new particle and not eleven: the ten are gone for good, while emission goes on without a
    // call to Play.
    EXPECT_EQ(ps.particleCount(), 1);
}

// Root system with a child, a grandchild under a plain object and an inactive child.
class ParticleFamily : public ::testing::Test {
protected:
    // Parents are created before their children, since each initialiser asks an earlier member for
    // its object. Emit runs after the deactivation and still fills the inactive system, so all
    // four start with 3 particles.
    ParticleFamily()
        : root(f.System("Root")),
          child(f.System("Child", &root.object())),
          grandchild(f.System("Grandchild", &f.scene.CreateObject("Plain", &root.object()))),
          inactive(f.System("Inactive", &root.object())) {
        inactive.object().SetActive(false);
        for (ParticleSystem& ps : all()) ps.Emit(3);
    }
    // The order root, child, grandchild, inactive gives the numbers in the expected count vectors
    // their meaning. The wrappers are there because a vector cannot hold plain references.
    std::vector<std::reference_wrapper<ParticleSystem>> all() { return {root, child, grandchild, inactive}; }
    std::vector<int> counts() {
        std::vector<int> c;
        for (ParticleSystem& ps : all()) c.push_back(ps.particleCount());
        return c;
    }

    // Has to stay the first member: members are initialised in order of declaration, and the
    // references below refer to systems that live in this scene.
    ParticlesFixture f;
    ParticleSystem& root;
    ParticleSystem& child;
    ParticleSystem& grandchild;
    ParticleSystem& inactive;
};

TEST_F(ParticleFamily, ClearWithChildrenReachesEveryDescendantInactiveOnesIncluded) {
    // The grandchild hangs under the plain object and not under this child, so just the second
    // count drops.
    child.Clear(false);
    EXPECT_EQ(counts(), (std::vector<int>{3, 0, 3, 3}));
    // The call has to pass through the plain object, which has no system of its own, to reach the
    // grandchild.
    root.Clear(true);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ParticleFamily, PauseStopAndPlayWithAndWithoutChildren) {
    root.Pause(false);
    EXPECT_TRUE(root.isPaused());
    EXPECT_FALSE(child.isPaused());

    root.Pause(true);
    for (ParticleSystem& ps : all()) EXPECT_TRUE(ps.isPaused()) << ps.object().name();

    // The child is now stopped while the others are paused, so Play has to start from both states
    // in one call.
    child.Stop(false);
    root.Play(true);
    for (ParticleSystem& ps : all()) EXPECT_TRUE(ps.isPlaying()) << ps.object().name();

    root.Stop(true);
    for (ParticleSystem& ps : all()) EXPECT_FALSE(ps.isPlaying()) << ps.object().name();
}

TEST(ParticlePlayback, ATemplateCopyTakesTheSettingsButNotTheParticles) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.startSpeed = 3.5f;
    ps.emission.bursts = {{0.0f, 6}};
    ps.shape.shapeType = ParticleShapeType::box;
    f.Frames(3);
    // Pausing makes the source differ from a fresh system, so a pause state carried over to the
    // copy would be noticed below.
    ps.Pause();
    ASSERT_EQ(ps.particleCount(), 6);

    GameObject& copy = f.scene.Instantiate(ps.object());
    auto* copied = copy.GetBehaviour<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->particleCount(), 0);
    EXPECT_FALSE(copied->isPaused());
    EXPECT_TRUE(copied->isPlaying());  // it plays on awake as a fresh system would
    EXPECT_FLOAT_EQ(copied->startSpeed, 3.5f);
    EXPECT_EQ(copied->shape.shapeType, ParticleShapeType::box);
    // The source has already spent its burst. The copy fires its own 6 because its clock starts
    // from 0.
    f.Frames(1);
    EXPECT_EQ(copied->particleCount(), 6);
}

TEST(ParticlePlayback, TheRegistryReadsStateAndWritesSettings) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.Emit(4);
    const TypeDesc& type = ps.Type();
    void* owner = RegistryAddress(ps);
    // A missing name is recorded as a failure and gives a default Value, so the null descriptor is
    // not read. EXPECT is needed here because ASSERT returns without a value, which this lambda
    // cannot do.
    auto read = [&](const char* name) {
        const FieldDesc* field = type.FindField(name);
        EXPECT_NE(field, nullptr) << name;
        return field != nullptr ? ReadField(*field, owner) : Value();
    };
    EXPECT_EQ(read("particleCount").AsNumber(), 4.0);
    EXPECT_TRUE(read("isPlaying").As<bool>());
    EXPECT_FALSE(read("isPaused").As<bool>());
    EXPECT_TRUE(type.FindField("particleCount")->readOnly);

    const Color dusty{1.0f, 1.0f, 1.0f, 0.25f};
    EXPECT_EQ(WriteField(*type.FindField("startColor"), owner, Value(dusty)), "");
    EXPECT_EQ(ps.startColor, dusty);
    EXPECT_EQ(WriteField(*type.FindField("maxParticles"), owner, Value(7)), "");
    EXPECT_EQ(ps.maxParticles, 7);
    for (const char* name : {"duration", "looping", "playOnAwake", "startLifetime", "startSpeed", "startSize",
                             "gravityModifier", "simulationSpace", "emission", "shape"}) {
        EXPECT_NE(type.FindField(name), nullptr) << name;
    }

    const OpDesc* pause = type.FindOp("Pause");
    ASSERT_NE(pause, nullptr);
    // The call goes through the descriptor with the untyped owner address, and its effect is read
    // back through the registry as well.
    pause->call(owner, Value(true));
    EXPECT_TRUE(read("isPaused").As<bool>());
}

}  // namespace
}  // namespace engine::testing
