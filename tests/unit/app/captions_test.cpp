/*
 * Checks that the captions follow the narration and that their setting lasts. The fixture tests
 * play, pause and stop clips through the sound controller, step frames and read the caption cell
 * and its text. The setting test builds two scenes one after the other over the same settings
 * file, which stands for a restart of the app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/sound/sound_controller.h"
#include "app/ui/caption_controller.h"
#include "engine/platform/settings_service.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

class CaptionsTest : public AppFixture, public ::testing::Test {
protected:
    // The base class has already built the scene when this body runs, so both controllers can be
    // found.
    CaptionsTest() {
        sound = scene.FindFirst<SoundController>();
        captions = scene.FindFirst<CaptionController>();
        Frames(1);
    }
    bool Shown() { return captions->captionCell->activeSelf(); }
    const std::string& Words() { return captions->captionText->text; }

    SoundController* sound = nullptr;
    CaptionController* captions = nullptr;
};

// Gathers the start, page and weather clips into one list and looks each up by name among the
// captioned clips; the words themselves are not compared.
TEST_F(CaptionsTest, EveryNarrationClipHasItsWords) {
    std::vector<engine::ClipPtr> clips = sound->startAppSound;
    for (const SoundList& paper : sound->pageSounds) clips.insert(clips.end(), paper.audios.begin(), paper.audios.end());
    for (const engine::ClipPtr& clip : {sound->a_SunnyStart, sound->a_DustStart, sound->p_SunnyStart, sound->p_DustStart,
                                        sound->f_SunnyStart, sound->f_DustStart, sound->f_All}) {
        clips.push_back(clip);
    }
    for (const engine::ClipPtr& clip : clips) {
        // A null clip has to end the test here, because its name is read below.
        ASSERT_TRUE(clip) << "a narration clip was not generated";
        const auto& names = captions->captionClips;
        EXPECT_NE(std::find(names.begin(), names.end(), clip->name()), names.end()) << clip->name();
    }
}

TEST_F(CaptionsTest, TheWordsShowWhileTheClipPlaysHoldWhilePausedAndGoWithIt) {
    EXPECT_FALSE(Shown());
    sound->PlayStatusTalk(pageStatus::park, weatherStatus::dust);
    Frames(1);
    ASSERT_TRUE(sound->talkPlayer->isPlaying());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Words(), "The fine dust is back. Put on a mask, and keep your time outside short.");

    sound->PauseAllClip();
    // 600 frames of 1/60 s are 10 s, during which a paused clip must keep its words.
    Frames(600);
    EXPECT_TRUE(Shown());
    sound->ResumeAllClip();
    while (sound->talkPlayer->isPlaying()) Frames(1);
    // The loop ends on the frame in which the clip stops, and no further frame runs, so the words
    // must vanish in that same frame.
    EXPECT_FALSE(Shown());

    // Cut off: gone in the same frame.
    sound->PlayPageTalk(1);
    Frames(2);
    EXPECT_EQ(Words(), "Page one shows an airport.");
    sound->StopPageTalk();
    Frames(1);
    EXPECT_FALSE(Shown());
}

TEST(CaptionsSettingTest, TheToggleTurnsThemOffAcrossARestart) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("kelvaro_captions_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "settings.txt";
    {
        // A missing key reads on.
        engine::Scene scene;
        scene.log().SetEcho(false);
        scene.Service<engine::SettingsService>().Open(file);
        content::BuildMainScene(scene);
        auto* captions = scene.FindFirst<CaptionController>();
        EXPECT_TRUE(captions->captionsOn);
        EXPECT_TRUE(captions->captionsToggle->isOn());
        captions->captionsToggle->SetIsOn(false);
        // Read back with no frame in between: the toggle has to store its value at once.
        EXPECT_EQ(scene.Service<engine::SettingsService>().store().GetInt("Captions"), 0);
        auto* sound = scene.FindFirst<SoundController>();
        sound->PlayStatusTalk(pageStatus::airport, weatherStatus::sunny);
        scene.Step(1.0f / 60.0f);
        scene.Step(1.0f / 60.0f);
        // The setting hides the words only; the narration still plays.
        EXPECT_TRUE(sound->talkPlayer->isPlaying());
        EXPECT_FALSE(captions->captionCell->activeSelf());
    }
    {
        // The first scene is gone by now, so the off state can only come from the file.
        engine::Scene scene;
        scene.log().SetEcho(false);
        // Opened before the scene is built, because the checks below run without a single frame
        // and expect the stored value to be in force already.
        scene.Service<engine::SettingsService>().Open(file);
        content::BuildMainScene(scene);
        auto* captions = scene.FindFirst<CaptionController>();
        EXPECT_FALSE(captions->captionsOn);
        EXPECT_FALSE(captions->captionsToggle->isOn());
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app::testing
