/*
 * Tests the sound controller in a bare scene, with clips cut to whole frames so that each start
 * and end falls on a known step. Clicks and narration use separate players, and the start-up
 * sequence, page talk and status talk share the talk player. A new narration replaces the one that
 * is running. The tests follow the flags and coroutines next to the player, since these show
 * whether a sequence is still under way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/sound/sound_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"

namespace app {
namespace {

// At ten frames a second, the one-second gap after a start-up clip takes 10 frames.
constexpr float dt = 0.1f;

// A clip of `frames` frames of the scene's frame time, so its end falls on a known frame.
engine::ClipPtr Clip(const char* name, int frames) {
    // One frame is 8000 / 10 = 800 samples with no remainder, so a clip of 3 frames has 2400
    // samples and lasts 0.3 s.
    const int rate = 8000;
    return std::make_shared<engine::AudioClip>(name, 1, rate,
                                               std::vector<float>(static_cast<std::size_t>(frames * rate / 10), 0.1f));
}

class SoundControllerTest : public ::testing::Test {
protected:
    SoundControllerTest() {
        scene.log().SetEcho(false);
        scene.Service<engine::AudioSystem>();
        sound = &scene.CreateObject("Sound").AddBehaviour<SoundController>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(dt);
    }
    engine::AudioPlayer& Talk() { return *sound->talkPlayer; }

    engine::Scene scene;
    SoundController* sound = nullptr;
};

TEST_F(SoundControllerTest, SetUpTakesTheObjectsPlayersOrAddsTwo) {
    EXPECT_TRUE(sound->audioPlayer);
    EXPECT_TRUE(sound->talkPlayer);
    EXPECT_NE(sound->audioPlayer, sound->talkPlayer);

    engine::GameObject& other = scene.CreateObject("Other");
    engine::AudioPlayer& first = other.AddBehaviour<engine::AudioPlayer>();
    auto& second = other.AddBehaviour<SoundController>();
    // A player already on the object becomes the one for sounds, and a second one is added for
    // talk.
    EXPECT_EQ(second.audioPlayer, first.handle());
    EXPECT_NE(second.talkPlayer, first.handle());
}

TEST_F(SoundControllerTest, StartUpSequenceStartsInTheCallAndEndsOneSecondAfterItsLastClip) {
    sound->startAppSound = {Clip("s0", 3), Clip("s1", 3), Clip("s2", 3)};
    sound->PlayPreviewAudio();
    EXPECT_TRUE(sound->startPlaying);
    EXPECT_EQ(sound->startPhase, 0);
    // No frame has run yet: the start-up sequence sounds within the call, while a page narration
    // waits for the next frame.
    EXPECT_TRUE(Talk().isPlaying());
    std::vector<int> phases;
    int frames = 0;
    // The frame limit ends the loop if the sequence never finishes; only changes of phase are
    // recorded.
    while (sound->startPlaying && frames < 200) {
        Frames(1);
        ++frames;
        if (phases.empty() || phases.back() != sound->startPhase) phases.push_back(sound->startPhase);
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
    // Running to the end leaves the phase on the last clip, whereas StopPreviewAudio sets it back
    // to 0.
    EXPECT_EQ(sound->startPhase, 2);
    EXPECT_EQ(Talk().clip, nullptr);
    EXPECT_FALSE(sound->playTalkCoroutine);
    // Each clip: 3 frames of sound, seen ended at the 3rd; then a gap of 10 frames (1 s).
    EXPECT_EQ(frames, 3 * (3 + 10));
}

TEST_F(SoundControllerTest, PageNarrationSkipsEmptyEntriesAndAnIndexPastTheEndOnlyStops) {
    sound->pageSounds = {SoundList{{Clip("a", 2), nullptr, Clip("b", 2)}}};
    sound->PlayPageTalk(0);
    EXPECT_TRUE(sound->talkPlaying);
    // The flag goes up in the call, but the first clip is started by the coroutine in the next
    // frame.
    EXPECT_EQ(Talk().plays(), 0);
    Frames(1);
    EXPECT_EQ(Talk().clip->name(), "a");
    // After the two frames of the first clip the empty entry is passed over without costing a
    // frame or counting as a play.
    Frames(2);
    EXPECT_EQ(Talk().clip->name(), "b");
    EXPECT_EQ(Talk().plays(), 2);

    // The list has one entry, so index 1 silences the running clip and starts nothing; the flag
    // stays up until StopPageTalk.
    sound->PlayPageTalk(1);
    EXPECT_FALSE(Talk().isPlaying());
    EXPECT_FALSE(sound->playTalkCoroutine);
    EXPECT_TRUE(sound->talkPlaying);
    sound->StopPageTalk();
    EXPECT_FALSE(sound->talkPlaying);
}

TEST_F(SoundControllerTest, StatusNarrationByPageAndState) {
    sound->a_SunnyStart = Clip("aSunny", 2);
    sound->f_DustStart = Clip("fDust", 2);
    sound->f_All = Clip("fAll", 2);
    sound->PlayStatusTalk(pageStatus::airport, weatherStatus::sunny);
    Frames(1);
    EXPECT_EQ(Talk().clip->name(), "aSunny");
    Frames(2);
    EXPECT_FALSE(sound->talkPlaying);

    sound->PlayStatusTalk(pageStatus::field, weatherStatus::dust);
    Frames(1);
    EXPECT_EQ(Talk().clip->name(), "fDust");

    // With this flag set the field has a clip for dust only, f_All, which takes the place of
    // f_DustStart.
    sound->fieldOnlyDust = true;
    sound->PlayStatusTalk(pageStatus::field, weatherStatus::sunny);
    // Asking for the sunny field still cuts the dust clip that was playing, and no new play is
    // counted.
    EXPECT_FALSE(Talk().isPlaying());
    Frames(5);
    EXPECT_TRUE(sound->talkPlaying);
    EXPECT_EQ(Talk().plays(), 2);
    sound->PlayStatusTalk(pageStatus::field, weatherStatus::dust);
    Frames(1);
    EXPECT_EQ(Talk().clip->name(), "fAll");
    sound->StopStatusTalk();
    EXPECT_FALSE(sound->talkPlaying);
    EXPECT_FALSE(Talk().isPlaying());
}

TEST_F(SoundControllerTest, PauseHoldsTheClipsAndResumeLetsThemFinish) {
    // With nothing playing, pausing must not set the flags and resuming must do no harm.
    sound->PauseAllClip();
    EXPECT_FALSE(sound->audioPaused);
    EXPECT_FALSE(sound->talkPaused);
    sound->ResumeAllClip();

    sound->clickSound = Clip("click", 2);
    sound->PlayClick();
    // There are no page sounds yet, so this is an index past the end and must not disturb what
    // follows.
    sound->PlayPageTalk(0);
    sound->pageSounds = {SoundList{{Clip("a", 3)}}};
    sound->PlayPageTalk(0);
    Frames(2);
    sound->PauseAllClip();
    EXPECT_TRUE(sound->audioPaused);
    EXPECT_TRUE(sound->talkPaused);
    // Much longer than either clip: the coroutines must not take a paused player for one that has
    // finished.
    Frames(20);
    EXPECT_TRUE(sound->playSoundCoroutine);
    EXPECT_TRUE(sound->playTalkCoroutine);
    sound->ResumeAllClip();
    Frames(4);
    EXPECT_FALSE(sound->playSoundCoroutine);
    EXPECT_FALSE(sound->playTalkCoroutine);
    EXPECT_FALSE(sound->talkPlaying);
    // A count of 1 shows that the clip went on from where it was held and was not started again.
    EXPECT_EQ(Talk().plays(), 1);
}

TEST_F(SoundControllerTest, APreviewRestartReplacesTheRunningNarration) {
    sound->pageSounds = {SoundList{{Clip("a", 2), Clip("b", 2)}}};
    // At 20 frames this clip is still sounding when it is checked, while the second page clip
    // would have been due well before.
    sound->startAppSound = {Clip("s0", 20)};
    sound->PlayPageTalk(0);
    Frames(1);
    sound->PlayPreviewAudio();
    // The page narration is gone: it neither goes on to its next clip nor clears the sequence's.
    Frames(5);
    EXPECT_EQ(Talk().clip->name(), "s0");
    EXPECT_TRUE(sound->startPlaying);
    sound->StopPreviewAudio();
    EXPECT_FALSE(sound->startPlaying);
    EXPECT_EQ(Talk().clip, nullptr);
    EXPECT_EQ(sound->startPhase, 0);
}

}  // namespace
}  // namespace app
