/*
 * Pauses and resumes open pages, through the button or by calling PauseProgress, and compares what
 * was moving before with what moves afterwards. Pausing records the state of animators and falling
 * bodies, and resuming puts the recorded values back. The tests therefore use values that differ
 * from the defaults, and objects that vanish or appear during the pause. Closing a paused page has
 * to go through the resume as well.
 */
#include <gtest/gtest.h>

#include "app/scenes/field/plant_controller.h"
#include "app/sound/sound_controller.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/settings_service.h"
#include "engine/ui/image.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

class PauseTest : public AppFixture, public ::testing::Test {
protected:
    PauseTest() {
        sound = scene.FindFirst<SoundController>();
        Frames(1);
    }
    void Show(pageStatus page) {
        controller->page = page;
        Frames(1);
        DisableSlider();
    }
    const engine::Sprite* PauseFace() { return Named("btn_Pause").GetBehaviour<engine::Image>()->sprite.get(); }
    // A body falling on the field, spinning as it goes, listed as one of a plant's vegetables.
    engine::Rigidbody& Vegetable(const char* name) {
        engine::GameObject& o = scene.CreateObject(name, &*controller->pageCell);
        controller->pageCell->GetBehaviourInChildren<PlantController>()->vegis.push_back(o.handle());
        auto& body = o.AddBehaviour<engine::Rigidbody>();
        // A spin other than zero shows whether resuming restores the motion or leaves the body
        // without any.
        body.SetAngularVelocity({0.0f, 2.0f, 1.0f});
        return body;
    }

    SoundController* sound = nullptr;
};

TEST_F(PauseTest, AnimatorsSoundsAndParticlesHoldAndComeBackAsTheyWere) {
    Show(pageStatus::airport);
    engine::Animator& plane = *controller->pageCell->GetBehavioursInChildren<engine::Animator>().front();
    // Resuming has to bring back this 0.5; a resume that just set the speed to 1 would fail below.
    plane.speed = 0.5f;
    auto systems = controller->pageCell->GetBehavioursInChildren<engine::ParticleSystem>();
    ASSERT_FALSE(systems.empty());
    engine::ParticleSystem& trail = *systems.front();
    trail.Stop();
    ASSERT_FALSE(trail.isPlaying());
    EXPECT_EQ(PauseFace(), controller->pauseSpr.get());

    Click("btn_Pause");
    EXPECT_TRUE(controller->isPaused);
    EXPECT_EQ(PauseFace(), controller->resumeSpr.get());
    EXPECT_EQ(plane.speed, 0.0f);
    // The speeds are kept in a list parallel to the animators, so the two must have the same
    // length.
    EXPECT_EQ(controller->pageAnims.size(), controller->animSpeeds.size());
    Frames(30);
    Click("btn_Pause");
    EXPECT_FALSE(controller->isPaused);
    EXPECT_EQ(PauseFace(), controller->pauseSpr.get());
    EXPECT_EQ(plane.speed, 0.5f);
    // Resume plays every system, also one that was stopped before.
    EXPECT_TRUE(trail.isPlaying());
    EXPECT_FALSE(trail.isPaused());
}

TEST_F(PauseTest, AFallingVegetableHangsStillAndGoesOnWithItsOwnMotion) {
    Show(pageStatus::field);
    engine::Rigidbody& carrot = Vegetable("Carrot");
    Frames(10);
    const engine::Vec3 velocity = carrot.velocity();
    const engine::Vec3 spin = carrot.angularVelocity();
    ASSERT_GT(glm::length(velocity), 0.0f);

    // The argument says whether things should run: false pauses, true resumes.
    controller->PauseProgress(false);
    // A kinematic body ignores gravity, which is what keeps it at the same height for the 30
    // frames below.
    EXPECT_TRUE(carrot.isKinematic());
    const engine::Vec3 held = carrot.transform().position();
    Frames(30);
    EXPECT_EQ(carrot.transform().position(), held);

    controller->PauseProgress(true);
    EXPECT_FALSE(carrot.isKinematic());
    // Compared exactly, since the values are those recorded at the pause and no frame has run
    // since the resume.
    EXPECT_EQ(carrot.velocity(), velocity);
    EXPECT_EQ(carrot.angularVelocity(), spin);
    Frames(1);
    EXPECT_LT(carrot.transform().position().y, held.y);
}

TEST_F(PauseTest, ResumeSkipsWhatWentAndLeavesWhatCameWhilePaused) {
    Show(pageStatus::field);
    engine::Rigidbody& gone = Vegetable("Gone");
    engine::Rigidbody& kept = Vegetable("Kept");
    Frames(5);
    const engine::Vec3 keptVelocity = kept.velocity();
    controller->PauseProgress(false);
    // Gone was listed before Kept, so its loss must not shift the recorded velocities onto the
    // wrong body.
    scene.Destroy(gone.object());
    Frames(2);
    engine::Rigidbody& late = Vegetable("Late");
    // This body was not there when the pause recorded its values, so resuming must leave its
    // velocity alone.
    late.SetVelocity({1.0f, 0.0f, 0.0f});

    controller->PauseProgress(true);
    EXPECT_EQ(kept.velocity(), keptVelocity);
    EXPECT_EQ(late.velocity(), engine::Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(late.isKinematic());
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

TEST_F(PauseTest, ClosingAPausedPageResumesFirst) {
    // This setting keeps the slider help closed; the narration would otherwise wait for it to be
    // confirmed.
    scene.Service<engine::SettingsService>().store().SetInt("airportExp", 1);
    Show(pageStatus::airport);
    // Waits at most 600 frames for the clip, as the character has to arrive before it speaks.
    for (int i = 0; i < 600 && !sound->talkPlayer->isPlaying(); ++i) Frames(1);
    ASSERT_TRUE(sound->talkPlayer->isPlaying());
    Click("btn_Pause");
    EXPECT_TRUE(sound->talkPaused);
    EXPECT_EQ(controller->characterAnimator->speed, 0.0f);

    controller->page = pageStatus::none;
    Frames(1);
    EXPECT_FALSE(controller->isPaused);
    EXPECT_FALSE(sound->talkPaused);
    // The character outlives the page, so a speed left at 0 would freeze it for the next page too.
    EXPECT_EQ(controller->characterAnimator->speed, 1.0f);
    EXPECT_EQ(PauseFace(), controller->pauseSpr.get());
    // The narrator's clip went with the page.
    EXPECT_FALSE(sound->talkPlayer->isPlaying());
}

}  // namespace
}  // namespace app::testing
