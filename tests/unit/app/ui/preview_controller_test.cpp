/*
 * Checks that the start-up preview copes with fewer pictures than its sound sequence has steps,
 * down to none at all.
 */
#include <gtest/gtest.h>

#include "app/sound/sound_controller.h"
#include "app/ui/preview_controller.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

class PreviewControllerTest : public AppFixture, public ::testing::Test {
protected:
    PreviewControllerTest() : AppFixture(true) {}
};

// Scene data with fewer pictures than start-up clips: the last picture stays up.
TEST_F(PreviewControllerTest, ASequenceLongerThanThePicturesKeepsTheLastPicture) {
    auto* preview = scene.FindFirst<PreviewController>();
    auto* sound = scene.FindFirst<SoundController>();
    ASSERT_NE(preview, nullptr);
    preview->showingImgs.resize(1);
    // The limit of 3600 frames makes a sequence that never reaches phase 2 end in the assertion
    // below instead of looping forever.
    for (int i = 0; i < 60 * 60 && sound->startPhase < 2; ++i) Frames(1);
    ASSERT_EQ(sound->startPhase, 2);
    Frames(1);
    EXPECT_EQ(preview->baseImg->sprite, preview->showingImgs[0]);
    // With the list empty, one more frame after the audio stops must not raise a fault by indexing
    // a picture.
    preview->showingImgs.clear();
    sound->StopPreviewAudio();
    Frames(1);
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

}  // namespace
}  // namespace app::testing
