/*
 * Runs the park page with its background animator off, so that a test moves the ground by writing
 * BackOffset and stepping one frame. Spawning and walking are driven by how far that value has
 * moved, and a falling value is forward motion that wraps from 0 back to 1. Tests set up the
 * template first, open the page, then step the ground and look at the people, the log and the
 * faults. The last test stands apart and measures the cough clips' samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/scenes/park/park_object_values.h"
#include "app/scenes/park/park_scene.h"
#include "app/scenes/park/people_random.h"
#include "content/park/park_sounds.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

using engine::GameObject;
using engine::Ref;

// The park with its background held, so a test writes the ground value itself.
class ParkSceneTest : public AppFixture, public ::testing::Test {
protected:
    // The page is built from this template, so changes to it have to be made before OpenPark.
    ParkScene& Template() { return *controller->parkScene->GetBehaviour<ParkScene>(); }
    void OpenPark() {
        Frames(1);
        controller->page = pageStatus::park;
        Frames(1);
        // The slider and the background animator would otherwise go on writing the weather and the
        // ground value that the tests set by hand.
        DisableSlider();
        park = controller->pageCell->GetBehaviour<ParkScene>();
        values = park->object().GetBehaviourInChildren<ParkObjectValues>();
        park->backAnim->SetEnabled(false);
    }
    // Writes the ground value and runs the frame that reads it.
    void Ground(float value) {
        values->BackOffset = value;
        Frames(1);
    }
    std::vector<std::string> LinesWith(const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& line : scene.log().lines()) {
            if (line.find(text) != std::string::npos) found.push_back(line);
        }
        return found;
    }
    float Z(const Ref<GameObject>& o) { return o->transform().localPosition().z; }

    ParkScene* park = nullptr;
    ParkObjectValues* values = nullptr;
};

TEST_F(ParkSceneTest, JoggersKeepUpWithThePlayerOnAClearDayAndAreCarriedOffInDust) {
    // The third entry asks for one jogger slot; the second stands for pairs and the fourth for
    // single walkers.
    Template().genRandom = {0.0f, 0.0f, 1.0f, 0.0f};
    OpenPark();
    Ground(0.998f);  // the jogger's slot spawns in the spawner's second step
    ASSERT_EQ(park->randomPpls.size(), 1u);
    const Ref<GameObject> jogger = park->randomPpls[0];
    EXPECT_EQ(jogger->parent()->parent()->name(), "RandomRunningLocs");
    EXPECT_FLOAT_EQ(jogger->transform().localEulerAngles().y, 180.0f);
    // A jogger slot waits twice as long as the others for the same draw.
    EXPECT_GE(park->timeEllap[0], 2.0f * park->baseRoutineTime);
    Ground(0.898f);
    // On a clear day the jogger drifts back by only 15% of the ground's movement: 0.1 * 15 * 0.15
    // = 0.225.
    EXPECT_NEAR(Z(jogger), 0.1f * 15.0f * 0.15f, 1e-4f);
    controller->weather = weatherStatus::dust;
    Ground(0.798f);
    // In dust the same 0.1 step carries the jogger the full 0.1 * 15 = 1.5, added to the 0.225
    // from before.
    EXPECT_NEAR(Z(jogger), 0.225f + 1.5f, 1e-4f);
}

// Two walker slots of a 10-unit base: countdowns 0 and 5. One step of 0.6 cycles runs both
// out; the lower slot spawns, the other waits for the rest of the 1.5-unit gap and spawns
// once the gap has run out.
TEST_F(ParkSceneTest, SlotsRunningOutTogetherSpawnOneAtATime) {
    Template().genRandom = {0.0f, 0.0f, 0.0f, 2.0f};
    Template().baseRoutineTime = 10.0f;
    // With no random part the countdowns can be compared as exact numbers, and a slot that has
    // spawned restarts at the full base of 10.
    Template().runRandom = 0.0f;
    OpenPark();
    ASSERT_EQ(park->timeEllap, (std::vector<float>{0.0f, 5.0f}));
    Ground(0.4f);  // from the value before the park published any: a wrap, 0.6 forward
    EXPECT_EQ(park->randomPpls.size(), 1u);
    EXPECT_NEAR(park->timeEllap[0], 10.0f, 1e-5f);
    EXPECT_NEAR(park->timeEllap[1], 0.5f, 1e-5f);
    Ground(0.3f);
    EXPECT_EQ(park->randomPpls.size(), 1u);
    // Reaching 0 does not spawn within the same step. The second walker comes in the step after,
    // so the count is still 1 at 0.3 and becomes 2 at 0.2.
    EXPECT_NEAR(park->timeEllap[1], 0.0f, 1e-5f);
    Ground(0.2f);
    EXPECT_EQ(park->randomPpls.size(), 2u);
}

TEST_F(ParkSceneTest, WithoutSlotsTheSpawnerRunsAndNobodyComes) {
    Template().genRandom = {0.0f, 0.0f, 0.0f, 0.0f};
    OpenPark();
    EXPECT_TRUE(park->timeEllap.empty());
    for (float g = 0.9f; g > 0.0f; g -= 0.1f) Ground(g);
    // The spawner must survive an empty slot list: it keeps running through a whole round and
    // simply finds nobody to send.
    EXPECT_TRUE(park->peopleCoroutine.running());
    EXPECT_TRUE(park->randomPpls.empty());
}

TEST_F(ParkSceneTest, APairWalksAsOneAndLeavesAsAWhole) {
    Template().genRandom = {0.0f, 1.0f, 0.0f, 0.0f};
    OpenPark();
    Ground(0.998f);
    ASSERT_EQ(park->randomPpls.size(), 2u);
    // Both people of a pair hang under one holder, which moves and goes away as a unit.
    GameObject* holder = park->randomPpls[0]->parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "rotPos");
    EXPECT_EQ(holder->childCount(), 2u);
    EXPECT_EQ(park->randomPpls[1]->parent(), holder);
    EXPECT_TRUE(park->randomPpls[0]->GetBehaviour<engine::Animator>()->GetBool("RandomValue"));
    // The raw pointer cannot be tested once the object is destroyed, but the handle turns false,
    // which the end of the test relies on.
    const Ref<GameObject> holderRef = holder->handle();
    for (float g = 0.948f; g > 0.0f; g -= 0.05f) Ground(g);
    Ground(0.0f);
    // From 0 to 0.99 is 0.01 forward, so the pair has covered 0.998 + 0.01 = 1.008 rounds since it
    // came.
    Ground(0.99f);  // wraps: one more small step past the end
    // Gives the removal one more frame to take effect before the list and the holder are checked.
    Frames(1);
    EXPECT_TRUE(park->randomPpls.empty());
    EXPECT_FALSE(holderRef);
    EXPECT_TRUE(Faults().empty());
}

TEST_F(ParkSceneTest, AWalkWhosePairHolderIsGoneEndsWithoutTouchingIt) {
    Template().genRandom = {0.0f, 1.0f, 0.0f, 0.0f};
    OpenPark();
    Ground(0.998f);
    ASSERT_EQ(park->randomPpls.size(), 2u);
    // Destroying the holder takes both walkers with it while their walk is still running, so the
    // next steps have to notice that it is gone.
    scene.Destroy(*park->randomPpls[0]->parent());
    Ground(0.9f);
    Ground(0.8f);
    EXPECT_TRUE(Faults().empty());
}

TEST_F(ParkSceneTest, SeatsNamedWithR1AnywhereAreTheRightHandOnes) {
    struct Case {
        const char* seat;
        bool right;
    };
    for (const Case c : {Case{"SeatR1", true}, Case{"SeatR10", true}, Case{"xR1x", true}, Case{"Seatr1", false},
                         Case{"SeatL1", false}}) {
        // The seat's name is read while the page is built, so each case gets an application of its
        // own.
        AppFixture app;
        ParkScene& t = *app.controller->parkScene->GetBehaviour<ParkScene>();
        // With a single seat left, the person can only be placed on the one that carries the name
        // under test.
        t.chairPos.resize(1);
        t.chairPos[0]->SetName(c.seat);
        // The match is a case-sensitive search for R1 anywhere in the name: SeatR10 and xR1x count
        // as right, Seatr1 does not.
        app.Frames(1);
        app.controller->page = pageStatus::park;
        app.Frames(1);
        auto* v = app.controller->pageCell->GetBehaviourInChildren<ParkObjectValues>();
        EXPECT_EQ(v->checkIfRight, c.right) << c.seat;
    }
}

TEST_F(ParkSceneTest, ATemplateMissingPartsIsReportedAndThoseBehavioursAreSkipped) {
    ParkScene& t = Template();
    t.coughSounds.clear();
    t.randomPeoples.resize(1);  // one template, yet slots of the second kind
    t.pplRunPosition.clear();   // joggers without start points
    t.genRandom = {1.0f, 0.0f, 1.0f, 0.0f};
    OpenPark();
    // Each missing part gives exactly one log line by the time the page is open.
    EXPECT_EQ(LinesWith("coughSounds").size(), 1u);
    EXPECT_EQ(LinesWith("no entry 1").size(), 1u);
    EXPECT_EQ(LinesWith("pplRunPosition").size(), 1u);
    // With no clips to choose from, the call has to return without starting the player.
    park->CoughSound();
    EXPECT_FALSE(park->audioSource->isPlaying());
    // Takes the ground almost a full round, giving the slots time to run out; they must neither
    // spawn nor fault.
    for (float g = 0.99f; g > 0.0f; g -= 0.05f) Ground(g);
    EXPECT_TRUE(park->randomPpls.empty());
    EXPECT_TRUE(Faults().empty());
}

TEST_F(ParkSceneTest, WithoutObjectValuesTheSeatedPersonIsLeftUnlinked) {
    GameObject& stage = *controller->parkScene->Find("Stage");
    // The part is removed from the template and a frame passes before the page is built, so the
    // copy never has it.
    scene.Destroy(*stage.GetBehaviour<ParkObjectValues>());
    Frames(1);
    controller->page = pageStatus::park;
    Frames(1);
    EXPECT_EQ(LinesWith("no active ParkObjectValues").size(), 1u);
    // Switches the weather both ways, because a change in either direction must cope with the
    // missing link.
    controller->weather = weatherStatus::dust;
    Frames(2);
    controller->weather = weatherStatus::sunny;
    Frames(2);
    EXPECT_TRUE(Faults().empty());
}

TEST_F(ParkSceneTest, AnUnknownParticleWordStopsTheGroundParticles) {
    OpenPark();
    park->SetParticle("sideways");
    for (auto* p : park->particleCell->GetBehavioursInChildren<engine::ParticleSystem>(true)) {
        // A start speed of 0 holds particles still to come, and the zero velocities hold those
        // already in the air.
        EXPECT_EQ(p->startSpeed, 0.0f);
        for (const engine::Particle& particle : p->particles()) EXPECT_EQ(particle.velocity, engine::Vec3(0.0f));
    }
    EXPECT_TRUE(park->particleCoroutine.running());
}

TEST_F(ParkSceneTest, PeopleTakeEachLookWithAnEqualChanceAndOnlyOpaqueVariationColours) {
    GameObject& person = *Template().randomPeoples[0];
    auto& look = *person.GetBehaviour<PeopleRandom>();
    look.colorVariations.resize(1);
    look.colorVariations[0].colors.assign(7, {0.1f, 0.2f, 0.3f, 1.0f});
    // An alpha of 0.99 is just short of opaque, so this slot's colour must be passed over and the
    // one from matCase2 stay in place.
    look.colorVariations[0].colors[1].a = 0.99f;
    GameObject& holder = scene.CreateObject("Holder");
    int first = 0, second = 0, varied = 0;
    for (int i = 0; i < 300; ++i) {
        GameObject& p = scene.Instantiate(person, &holder);
        auto* body = p.GetBehaviourInChildren<engine::SkinnedMeshRenderer>();
        const auto& slots = body->sharedMaterials();
        if (slots[0]->name() == look.matCase1[0]->name()) {
            ++first;
        } else if (body->materials()[0]->color() == engine::Color{0.1f, 0.2f, 0.3f, 1.0f}) {
            ++varied;
            EXPECT_EQ(body->materials()[1]->color(), look.matCase2[1]->color());
        } else {
            ++second;
        }
        scene.Destroy(p);
    }
    for (int n : {first, second, varied}) {
        // An equal chance gives about 100 of 300 to each look, with a standard deviation near 8,
        // so the bounds of 30 either way leave room for chance.
        EXPECT_GT(n, 70);
        EXPECT_LT(n, 130);
    }
}

// A cough is a burst of breath: it starts loud within a few milliseconds, dies away, and is
// noise-like (many zero crossings), not a tone.
TEST(ParkCoughs, AreNoisyBurstsThatDieAway) {
    const auto coughs = content::CoughSounds();
    ASSERT_GE(coughs.size(), 2u);
    for (const auto& clip : coughs) {
        const auto samples = clip->samples();
        const std::size_t rate = static_cast<std::size_t>(clip->sampleRate());
        // Returns the largest absolute sample in the range, cut off at the clip's end, and 0 for
        // an empty range.
        auto loudness = [&](std::size_t from, std::size_t to) {
            float peak = 0.0f;
            for (std::size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
            return peak;
        };
        const float onset = loudness(0, rate / 30);
        EXPECT_GT(onset, 0.5f) << clip->name();
        // The last 1/20 s may reach at most a fifth of the opening peak: after an onset of 0.8 it
        // has to stay under 0.16.
        EXPECT_LT(loudness(samples.size() - rate / 20, samples.size()), 0.2f * onset) << clip->name();
        std::size_t crossings = 0;
        // A zero sample counts as non-negative, so -0.1, 0, 0.1 is one crossing and not two.
        for (std::size_t i = 1; i < rate / 10; ++i) crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1u : 0u;
        // Over the first 0.1 s a tone of a few hundred hertz crosses zero well under 100 times.
        EXPECT_GT(crossings, 100u) << clip->name();
        EXPECT_GT(clip->length(), 0.25) << clip->name();
        EXPECT_LT(clip->length(), 1.0) << clip->name();
    }
}

}  // namespace
}  // namespace app::testing
