/*
 * Follows a full-screen panel as it is shown and hidden, checking that its active state switches
 * at once while the drawn look catches up over later frames. Changes are made from input-phase
 * callbacks, and Frame() then advances the scene by 1/60 s, so fade progress can be counted in
 * frames. The tests read the look after the frame ends, as drawing would.
 */
#include <gtest/gtest.h>

#include "engine/ui/screen_fade.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class ScreenFadeTest : public ::testing::Test, public UiFixture {
protected:
    ScreenFadeTest() {
        screen = &Panel("Screen", nullptr, {500, 1000}, {1000, 2000});
        screen->SetActive(false);
        // The screen is already inactive when it gets its ScreenFade, so the tests start from a
        // hidden screen.
        fade = &screen->AddBehaviour<ScreenFade>();
        Frame();
    }
    // Shows or hides the screen inside a frame, as a click does.
    void SetShownInAFrame(bool shown) {
        // The done flag lives in the callback and limits it to one change. Without it, a callback
        // run again in a later frame could undo what a later request did.
        scene.OnPhase(FramePhase::input, [this, shown, done = false]() mutable {
            if (!done) screen->SetActive(shown);
            done = true;
        });
        Frame();
    }

    GameObject* screen = nullptr;
    ScreenFade* fade = nullptr;
};

TEST_F(ScreenFadeTest, FadesInRisingAndOutOnTheFramesTimeWhileTheStateChangesAtOnce) {
    SetShownInAFrame(true);
    ASSERT_TRUE(screen->activeSelf());
    // Drawn at the end of the frame that showed it: one frame into its 200 ms.
    ScreenFade::Look look = fade->CurrentLook();
    EXPECT_GT(look.alpha, 0.0f);
    EXPECT_LT(look.alpha, 0.5f);
    EXPECT_GT(look.drop, 8.0f);
    float before = look.alpha;
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_GE(fade->CurrentLook().alpha, before) << i;
        before = fade->CurrentLook().alpha;
    }
    // The twelfth frame since showing: one in SetShownInAFrame, ten in the loop and this one, 12 /
    // 60 s = 200 ms.
    Frame();
    EXPECT_FLOAT_EQ(fade->CurrentLook().alpha, 1.0f) << "12 frames make 200 ms";
    EXPECT_FLOAT_EQ(fade->CurrentLook().drop, 0.0f);

    SetShownInAFrame(false);
    EXPECT_FALSE(screen->activeInHierarchy());
    EXPECT_FALSE(screen->GetBehaviour<Image>()->receivesTouches()) << "a fading screen takes no touch";
    EXPECT_TRUE(fade->FadingOut());
    EXPECT_LT(fade->CurrentLook().alpha, 1.0f);
    // With the frame that hid the screen this makes nine, 9 / 60 s = 150 ms.
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_FALSE(fade->FadingOut()) << "gone after 150 ms";
}

TEST_F(ScreenFadeTest, ChangesThatNeverShowDoNotFlash) {
    // Shown and hidden again within one frame: nothing to fade out.
    scene.OnPhase(FramePhase::input, [this, done = false]() mutable {
        if (done) return;
        done = true;
        screen->SetActive(true);
        screen->SetActive(false);
    });
    Frame();
    EXPECT_FALSE(fade->FadingOut());

    // Hidden and shown again within one frame: it carries on fully shown.
    SetShownInAFrame(true);
    // Well past the 12 frames of a fade in, so the screen is fully shown before the hide and show
    // that follow.
    for (int i = 0; i < 20; ++i) Frame();
    scene.OnPhase(FramePhase::input, [this, done = false]() mutable {
        if (done) return;
        done = true;
        screen->SetActive(false);
        screen->SetActive(true);
    });
    Frame();
    EXPECT_FLOAT_EQ(fade->CurrentLook().alpha, 1.0f);
}

TEST_F(ScreenFadeTest, APictureTakenRightAtAChangeShowsItsEnd) {
    SetShownInAFrame(true);
    FadeClock& clock = scene.Service<FadeClock>();
    // settleFresh makes a change from the latest frame read as finished. It affects how the fade
    // is read, not its progress: one frame later the same fade is seen partway.
    clock.settleFresh = true;
    EXPECT_FLOAT_EQ(fade->CurrentLook().alpha, 1.0f);
    EXPECT_FLOAT_EQ(fade->CurrentLook().drop, 0.0f);
    Frame();
    EXPECT_LT(fade->CurrentLook().alpha, 1.0f) << "once time has passed, the fade shows";

    for (int i = 0; i < 20; ++i) Frame();
    SetShownInAFrame(false);
    EXPECT_FALSE(fade->FadingOut());
    // No frame runs between the two checks, so clearing the flag alone reveals the fade out that
    // was under way.
    clock.settleFresh = false;
    EXPECT_TRUE(fade->FadingOut());
}

}  // namespace
}  // namespace engine::testing
