/*
 * Tests the mixer on its own, without a scene, by walking voices through stopped, playing and
 * paused and checking position, play count and output samples. Time moves in two ways: Advance
 * adds seconds without producing sound, while Mix fills an interleaved stereo buffer and moves
 * voices on by the frames it wrote. Voices are addressed by id, and each needs a clip before Play
 * has any effect.
 */
#include "engine/audio/mixer.h"

#include "tests/unit/engine/audio/clip_fixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

using testing::ClipOfSeconds;
using testing::ConstantClip;

class MixerTest : public ::testing::Test {
protected:
    Mixer mixer;
    // Has to stay below mixer: members are initialised in declaration order, and this initialiser
    // calls into it.
    VoiceId voice = mixer.CreateVoice();
};

TEST_F(MixerTest, PausedVoiceKeepsItsPositionAndIsNotPlaying) {
    mixer.SetClip(voice, ClipOfSeconds(2.0));
    mixer.Play(voice);
    mixer.Advance(0.5);
    mixer.Pause(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.state(voice), VoiceState::paused);
    // Ten seconds would run far past the 2 second clip, and the Mix below would move the position
    // too, so an unchanged 0.5 shows that a pause holds against both ways of passing time.
    mixer.Advance(10.0);
    std::vector<float> out(2 * 256);
    mixer.Mix(out, 48000);
    EXPECT_DOUBLE_EQ(mixer.position(voice), 0.5);
    EXPECT_EQ(out, std::vector<float>(out.size(), 0.0f));

    mixer.Resume(voice);
    EXPECT_TRUE(mixer.isPlaying(voice));
    mixer.Advance(1.0);
    EXPECT_DOUBLE_EQ(mixer.position(voice), 1.5);
    // 1.5 + 0.5 lands exactly on the length of 2.0, and reaching the length already counts as the
    // end.
    mixer.Advance(0.5);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.plays(voice), 1);
}

TEST_F(MixerTest, TransitionsAreSafeToRepeatAndOnlyLegalOnesApply) {
    mixer.SetClip(voice, ClipOfSeconds(1.0));
    mixer.Resume(voice);  // never played: stays stopped
    mixer.Pause(voice);
    EXPECT_EQ(mixer.state(voice), VoiceState::stopped);

    mixer.Play(voice);
    mixer.Advance(0.25);
    mixer.Resume(voice);  // already playing: position untouched
    EXPECT_DOUBLE_EQ(mixer.position(voice), 0.25);
    mixer.Pause(voice);
    mixer.Pause(voice);
    EXPECT_EQ(mixer.state(voice), VoiceState::paused);
    // Stopping from paused discards the held position, which is why the Resume below has nothing
    // to return to.
    mixer.Stop(voice);
    mixer.Stop(voice);
    EXPECT_EQ(mixer.state(voice), VoiceState::stopped);
    EXPECT_DOUBLE_EQ(mixer.position(voice), 0.0);
    mixer.Resume(voice);  // a stopped voice does not come back by resuming
    EXPECT_FALSE(mixer.isPlaying(voice));

    mixer.Play(voice);
    mixer.Advance(0.5);
    mixer.Play(voice);  // restarts from the start
    EXPECT_DOUBLE_EQ(mixer.position(voice), 0.0);
    mixer.Pause(voice);
    mixer.Play(voice);  // also from paused
    EXPECT_TRUE(mixer.isPlaying(voice));
    // The four Play calls above each count, including the restart while playing and the one from
    // paused; Resume adds nothing.
    EXPECT_EQ(mixer.plays(voice), 4);
}

TEST_F(MixerTest, PlayWithoutAClipStartsAndCountsNothing) {
    mixer.Play(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
    // A clip of zero frames is treated like no clip: Play neither starts the voice nor counts.
    mixer.SetClip(voice, ConstantClip(0, 44100));
    mixer.Play(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.plays(voice), 0);
}

TEST_F(MixerTest, ChangingTheClipStopsAndRewindsButSettingTheSameOneDoesNot) {
    const ClipPtr first = ClipOfSeconds(1.0);
    mixer.SetClip(voice, first);
    mixer.Play(voice);
    mixer.Advance(0.5);
    mixer.SetClip(voice, first);
    EXPECT_TRUE(mixer.isPlaying(voice));
    // Same length and samples as the first clip, but another object with another name, so it
    // counts as a change.
    mixer.SetClip(voice, ClipOfSeconds(1.0, "other"));
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_DOUBLE_EQ(mixer.position(voice), 0.0);
    mixer.SetClip(voice, nullptr);
    EXPECT_EQ(mixer.clip(voice), nullptr);
}

TEST_F(MixerTest, LoopingVoiceWrapsInsteadOfEnding) {
    mixer.SetClip(voice, ClipOfSeconds(1.0));
    mixer.SetLoop(voice, true);
    mixer.Play(voice);
    mixer.Advance(2.25);
    EXPECT_TRUE(mixer.isPlaying(voice));
    // 2.25 seconds wrap twice around the 1 second clip and leave 0.25; the tolerance allows for
    // rounding in the wrap.
    EXPECT_NEAR(mixer.position(voice), 0.25, 1e-12);
    // Clearing the loop applies to the pass already running: 0.25 + 0.75 reaches the end and the
    // voice stops.
    mixer.SetLoop(voice, false);
    mixer.Advance(0.75);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST_F(MixerTest, ResampledClipLastsItsLengthAtTheDeviceRate) {
    // One second at 22050 Hz fills exactly 48000 device frames, however the buffers are cut.
    for (const std::size_t chunk : {std::size_t{48100}, std::size_t{441}, std::size_t{1024}}) {
        SCOPED_TRACE(chunk);
        mixer.SetClip(voice, ConstantClip(22050, 22050, 0.5f));
        mixer.Play(voice);
        std::size_t sounding = 0;
        // The buffer is reused without clearing, so Mix has to write silence after the end;
        // samples left from an earlier call would be counted as sounding.
        std::vector<float> out(2 * chunk);
        for (std::size_t mixed = 0; mixed < 48100; mixed += chunk) {
            mixer.Mix(out, 48000);
            // The last buffer may reach past 48100: in chunks of 441 it takes 110 buffers, or
            // 48510 frames. The bound keeps the count to the same range for each chunk size.
            for (std::size_t i = 0; i < chunk && mixed + i < 48100; ++i) {
                EXPECT_EQ(out[2 * i], out[2 * i + 1]);
                sounding += out[2 * i] != 0.0f ? 1u : 0u;
            }
            // With chunks of 441 the voice still plays after 108 buffers (47628 frames) and has
            // stopped after 109 (48069), so the end falls inside a buffer.
            EXPECT_EQ(mixer.isPlaying(voice), mixed + chunk < 48000) << mixed;
        }
        EXPECT_EQ(sounding, 48000u);
        EXPECT_FALSE(mixer.isPlaying(voice));
    }
}

TEST_F(MixerTest, ResamplingInterpolatesBetweenSourceFrames) {
    auto ramp = std::make_shared<const AudioClip>("ramp", 2, 24000, std::vector<float>{0.0f, 0.4f, 0.2f, 0.0f, 0.4f, -0.4f});
    mixer.SetClip(voice, ramp);
    mixer.Play(voice);
    // Filled with 9 so that any sample Mix leaves unwritten stands out.
    std::vector<float> out(2 * 8, 9.0f);
    mixer.Mix(out, 48000);
    // Each output frame moves half a source frame. Between (0, 0.4) and (0.2, 0) lies (0.1, 0.2);
    // at 2.5, past the last source frame, that frame is held, and from 3.0 on there is silence.
    const std::vector<float> expected{0.0f, 0.4f, 0.1f, 0.2f, 0.2f, 0.0f, 0.3f, -0.2f, 0.4f, -0.4f,
                                      0.4f, -0.4f, 0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    }
}

TEST_F(MixerTest, VoicesSumWithVolumeAndClipToFullScale) {
    const VoiceId second = mixer.CreateVoice();
    mixer.SetClip(voice, ConstantClip(100, 48000, 0.5f));
    mixer.SetClip(second, ConstantClip(100, 48000, 0.5f));
    mixer.SetVolume(second, 0.5f);
    mixer.Play(voice);
    mixer.Play(second);
    std::vector<float> out(2 * 4);
    mixer.Mix(out, 48000);
    // 0.5 at full volume plus 0.5 at half volume gives 0.75.
    EXPECT_FLOAT_EQ(out[0], 0.75f);

    mixer.SetVolume(second, 7.0f);  // clamped to 1
    EXPECT_FLOAT_EQ(mixer.volume(second), 1.0f);
    auto loud = ConstantClip(100, 48000, 0.9f);
    mixer.SetClip(voice, loud);
    mixer.SetClip(second, loud);
    // Setting a new clip stopped both voices, so they are started again. 0.9 + 0.9 = 1.8 does not
    // fit 16 bits and must saturate at 32767 instead of wrapping to a negative sample.
    mixer.Play(voice);
    mixer.Play(second);
    std::vector<std::int16_t> pcm(2 * 4);
    mixer.Mix(pcm, 48000);
    EXPECT_EQ(pcm[0], 32767);
    EXPECT_EQ(pcm[7], 32767);
}

TEST_F(MixerTest, UnknownAndDestroyedVoicesAreIgnored) {
    mixer.SetClip(voice, ClipOfSeconds(1.0));
    mixer.Play(voice);
    mixer.DestroyVoice(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.clip(voice), nullptr);
    mixer.Play(voice);
    mixer.Advance(1.0);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    // A new voice gets a different id, so an old id that is still held somewhere does not reach
    // it.
    EXPECT_NE(mixer.CreateVoice(), voice);
}

}  // namespace
}  // namespace engine
