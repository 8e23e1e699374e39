#include <gtest/gtest.h>

#include <string>

#include "app/sound/sound_controller.h"
#include "app/ui/explane_cell_config.h"
#include "app/ui/ui_controller.h"
#include "engine/platform/settings_service.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

class NarratorTest : public AppFixture, public ::testing::Test {
protected:
    NarratorTest() {
        sound = scene.FindFirst<SoundController>();
        Frames(1);
    }
    engine::Animator& Character() { return *controller->characterAnimator; }
    engine::AudioPlayer& Talk() { return *sound->talkPlayer; }
    std::string State() { return Character().CurrentStateName(); }
    std::string TalkClip() { return Talk().clip ? Talk().clip->name() : "none"; }
    void SuppressSliderHelp() { scene.Service<engine::SettingsService>().store().SetInt("airportExp", 1); }
    // Builds `page` with its slider off, so that only the test changes the weather.
    void Show(pageStatus page) {
        controller->page = page;
        Frames(1);
        DisableSlider();
    }
    void CloseSliderHelp() { controller->explaneCell->GetBehaviour<ExplaneCellConfig>()->confirmBtn->GetBehaviour<engine::Button>()->Press(); }
    // Runs frames until `done` holds, at most `seconds` of frame time; false if it never did.
    template <class F>
    bool RunUntil(F done, float seconds = 20.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool Talking(const char* clip) { return Talk().isPlaying() && TalkClip() == clip; }
    // One whole narration of `clip`: the character in, the clip, the character gone.
    void HearOut(const char* clip) {
        ASSERT_TRUE(RunUntil([&] { return Talking(clip); })) << TalkClip();
        ASSERT_TRUE(RunUntil([&] { return State() == "Hidden" && !controller->characterCoroutine; }));
    }

    SoundController* sound = nullptr;
};

TEST_F(NarratorTest, WaitsForTheSliderHelpThenComesInSpeaksAndLeaves) {
    Show(pageStatus::airport);
    ASSERT_TRUE(controller->explaneCell->activeSelf());
    Frames(120);
    EXPECT_EQ(State(), "Hidden");
    EXPECT_FALSE(sound->talkPlaying);
    EXPECT_TRUE(controller->ifPlayed[0]);

    CloseSliderHelp();
    Frames(1);
    EXPECT_EQ(State(), "CharacterAppear");
    ASSERT_TRUE(RunUntil([&] { return State() == "Stay"; }, 2.0f));
    // The animators run after the routines: the sequence sees the character stand in the
    // next frame and asks for the clip, which sounds from the frame after.
    EXPECT_FALSE(sound->talkPlaying);
    Frames(1);
    EXPECT_TRUE(sound->talkPlaying);
    Frames(1);
    EXPECT_TRUE(Talking("a_SunnyStart"));
    ASSERT_TRUE(RunUntil([&] { return !sound->talkPlaying; }));
    Frames(1);
    EXPECT_EQ(State(), "CharacterDissappear");
    ASSERT_TRUE(RunUntil([&] { return State() == "Hidden"; }, 2.0f));
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

TEST_F(NarratorTest, WithTheHelpSuppressedTheCharacterComesAtOnce) {
    SuppressSliderHelp();
    Show(pageStatus::park);
    EXPECT_EQ(State(), "Hidden");
    Frames(1);  // the sequence decides a frame after it starts, then calls the character
    Frames(1);
    EXPECT_EQ(State(), "CharacterAppear");
    ASSERT_TRUE(RunUntil([&] { return State() == "Stay"; }, 2.0f));
    Frames(1);
    EXPECT_TRUE(sound->talkPlaying);
    Frames(1);
    EXPECT_TRUE(Talking("p_SunnyStart"));
}

TEST_F(NarratorTest, EachStateIsNarratedOncePerVisitAndAgainOnTheNextVisit) {
    SuppressSliderHelp();
    Show(pageStatus::airport);
    HearOut("a_SunnyStart");
    controller->weather = weatherStatus::dust;
    Frames(1);
    HearOut("a_DustStart");
    const int plays = Talk().plays();
    for (weatherStatus w : {weatherStatus::sunny, weatherStatus::dust}) {
        controller->weather = w;
        Frames(180);
        EXPECT_EQ(State(), "Hidden");
    }
    EXPECT_EQ(Talk().plays(), plays);

    controller->page = pageStatus::none;
    Frames(2);
    Show(pageStatus::airport);
    HearOut("a_SunnyStart");
}

TEST_F(NarratorTest, AWeatherSwitchWhileTheCharacterArrivesRestartsForTheNewState) {
    SuppressSliderHelp();
    Show(pageStatus::airport);
    ASSERT_TRUE(RunUntil([&] { return State() == "CharacterAppear"; }, 1.0f));
    controller->weather = weatherStatus::dust;
    Frames(1);
    // Reset: the character leaves, then comes back for the dust clip; the clear-day clip
    // counts as narrated although it was never heard.
    EXPECT_EQ(State(), "CharacterDissappear");
    HearOut("a_DustStart");
    EXPECT_TRUE(controller->ifPlayed[0]);
    EXPECT_EQ(Talk().plays(), 1);

    // Leaving already: no reset, the next sequence waits for it to be gone.
    controller->page = pageStatus::none;
    Frames(2);
    Show(pageStatus::airport);
    ASSERT_TRUE(RunUntil([&] { return Talking("a_SunnyStart"); }));
    ASSERT_TRUE(RunUntil([&] { return State() == "CharacterDissappear"; }));
    controller->weather = weatherStatus::dust;
    Frames(1);
    EXPECT_FALSE(Character().GetBool("ForceReset"));
    HearOut("a_DustStart");
}

TEST_F(NarratorTest, ASwitchWhileTheHelpIsOpenCountsTheFirstStateAsNarrated) {
    Show(pageStatus::park);
    Frames(30);
    controller->weather = weatherStatus::dust;
    Frames(2);
    // The hidden character took its reset at once: nothing is left to send it away later.
    EXPECT_FALSE(Character().GetBool("ForceReset"));
    EXPECT_EQ(State(), "Hidden");
    CloseSliderHelp();
    HearOut("p_DustStart");
    EXPECT_TRUE(controller->ifPlayed[1]);
    EXPECT_EQ(Talk().plays(), 1);
}

TEST_F(NarratorTest, TheFieldWithOneClipNarratesOnlyItsDust) {
    SuppressSliderHelp();
    sound->fieldOnlyDust = true;
    Show(pageStatus::field);
    Frames(180);
    EXPECT_EQ(State(), "Hidden");
    EXPECT_EQ(Talk().plays(), 0);
    controller->weather = weatherStatus::dust;
    Frames(1);
    HearOut("f_All");
}

TEST_F(NarratorTest, ClosingThePageCutsTheClipWithinAFrame) {
    SuppressSliderHelp();
    StartScanning();
    Show(pageStatus::airport);
    ASSERT_TRUE(RunUntil([&] { return Talking("a_SunnyStart"); }));
    controller->page = pageStatus::none;
    Frames(1);
    EXPECT_FALSE(Talk().isPlaying());
    EXPECT_FALSE(sound->talkPlaying);
    EXPECT_EQ(State(), "CharacterDissappear");
}

TEST_F(NarratorTest, ClosingAPageOpenedFromTheMenuKeepsThePaperNarration) {
    SuppressSliderHelp();
    Click("btn_Page1");
    Frames(1);
    DisableSlider();
    ASSERT_TRUE(RunUntil([&] { return Talking("a_SunnyStart"); }));
    Frames(1);  // off target: the close button shows
    Click("btn_CloseScan");
    const int paper = scene.FindFirst<UIController>()->bController->currentPaper();
    const std::string paperClip = "paper_" + std::to_string(paper) + "_1";
    Frames(1);
    EXPECT_TRUE(Talking(paperClip.c_str())) << TalkClip();
    // The narrator's own stop, a frame later, leaves the paper's narration alone.
    Frames(3);
    EXPECT_TRUE(Talking(paperClip.c_str())) << TalkClip();
    EXPECT_TRUE(sound->talkPlaying);
    EXPECT_FALSE(controller->characterCoroutine);
}

}  // namespace
}  // namespace app::testing
