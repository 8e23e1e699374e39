/*
 * Checks clips whose samples come from a callback that runs when they are first read, while format
 * and length are known from the start.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

TEST(AudioClip, SynthesisedSamplesAreMadeOnceWhenFirstAskedFor) {
    int calls = 0;
    const ClipPtr clip = SynthesisedWhenPlayed("tone", 2, 100, 2, [&calls] {
        ++calls;
        return std::vector<float>{0.5f, -0.5f, 0.25f, -0.25f};
    });
    EXPECT_EQ(clip->frameCount(), 2u);
    // Two frames at 100 a second last 0.02 s; with two channels they hold four samples.
    EXPECT_DOUBLE_EQ(clip->length(), 0.02);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(std::vector<float>(clip->samples().begin(), clip->samples().end()),
              (std::vector<float>{0.5f, -0.5f, 0.25f, -0.25f}));
    clip->samples();
    EXPECT_EQ(calls, 1);
}

TEST(AudioClip, SynthesisOfTheWrongLengthGivesSilence) {
    const ClipPtr clip = SynthesisedWhenPlayed("short", 1, 100, 3, [] { return std::vector<float>{1.0f}; });
    // Three samples were promised and one came, so all three are zero; the 1.0 is dropped too.
    EXPECT_EQ(std::vector<float>(clip->samples().begin(), clip->samples().end()), std::vector<float>(3, 0.0f));
}

TEST(AudioClip, AClipMadeLaterIsCheckedAtOnce) {
    const auto none = [] { return std::vector<float>{}; };
    // Three channels, then a rate of zero.
    EXPECT_THROW(SynthesisedWhenPlayed("bad", 3, 100, 1, none), std::invalid_argument);
    EXPECT_THROW(SynthesisedWhenPlayed("bad", 1, 0, 1, none), std::invalid_argument);
}

}  // namespace
}  // namespace engine
