#include "engine/audio/audio_device.h"
#include "engine/audio/opening_audio_device.h"

#include "tests/unit/engine/audio/clip_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace engine {
namespace {

using testing::ClipOfSeconds;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { log.SetEcho(false); }

    Log log;
    Mixer mixer;
};

TEST_F(AudioDeviceTest, VirtualDeviceEndsAClipInTheFrameWhoseSummedTimeReachesItsLength) {
    VirtualAudioDevice device(mixer);
    const VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, ClipOfSeconds(2.5));
    mixer.Play(voice);

    const double dt = 1.0 / 60.0;
    int expectedFrame = 0;
    for (double sum = 0.0; sum < 2.5; sum += dt) {
        ++expectedFrame;
    }
    int endFrame = 0;
    for (int frame = 1; frame <= 200 && endFrame == 0; ++frame) {
        device.Step(dt);
        if (!mixer.isPlaying(voice)) {
            endFrame = frame;
        }
    }
    EXPECT_EQ(endFrame, expectedFrame);
    EXPECT_TRUE(device.isVirtual());
}

TEST_F(AudioDeviceTest, VirtualOutputNeverTouchesSdlAndLogsNothing) {
    const auto device = OpenAudioDevice(AudioOutput::virtualDevice, mixer, log);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->name(), "virtual");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioDeviceTest, MissingSoundDriverFallsBackToTheVirtualDeviceWithOneLogLine) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
    const auto device = OpenAudioDevice(AudioOutput::sdlDevice, mixer, log);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->isVirtual());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot open the sound device"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("virtual device"), std::string::npos) << log.lines()[0];

    // The fallback still plays clips for their length in frame time.
    const VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, ClipOfSeconds(0.1));
    mixer.Play(voice);
    device->Step(0.1);
    EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST_F(AudioDeviceTest, DefaultDriverOpensOrFallsBackButNeverFails) {
    const auto device = OpenAudioDevice(AudioOutput::sdlDevice, mixer, log);
    ASSERT_NE(device, nullptr);
    EXPECT_LE(log.lines().size(), device->isVirtual() ? 1u : 0u);
    device->Step(1.0 / 60.0);
}

TEST_F(AudioDeviceTest, SdlDeviceCallbackPullsClipsFromTheMixer) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const auto device = OpenAudioDevice(AudioOutput::sdlDevice, mixer, log);
    ASSERT_NE(device, nullptr);
    ASSERT_FALSE(device->isVirtual()) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(device->name(), "sdl:dummy");

    const VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, ClipOfSeconds(0.05));
    mixer.Play(voice);
    device->Step(10.0);  // frame time does not move a real device's voices
    // The dummy driver consumes buffers in real time; the deadline only guards against a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.isPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(mixer.isPlaying(voice));
}

// Steps the device a frame at a time until its opening has ended (the deadline only guards
// against a hang); clips keep playing in frame time meanwhile.
void StepUntilSettled(OpeningAudioDevice& device) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!device.settled() && std::chrono::steady_clock::now() < deadline) {
        device.Step(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST_F(AudioDeviceTest, OpeningInTheBackgroundPlaysInFrameTimeUntilOpenAndFallsBackWithOneLogLine) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
    OpeningAudioDevice device(mixer, log);
    // Whether or not the opening has ended yet, a clip moves on by the frame time.
    const VoiceId early = mixer.CreateVoice();
    mixer.SetClip(early, ClipOfSeconds(0.1));
    mixer.Play(early);
    device.Step(0.1);
    EXPECT_FALSE(mixer.isPlaying(early));

    StepUntilSettled(device);
    ASSERT_TRUE(device.settled());
    EXPECT_TRUE(device.isVirtual());
    EXPECT_EQ(device.name(), "virtual");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot open the sound device"), std::string::npos) << log.lines()[0];
    const VoiceId late = mixer.CreateVoice();
    mixer.SetClip(late, ClipOfSeconds(0.1));
    mixer.Play(late);
    device.Step(0.1);
    EXPECT_FALSE(mixer.isPlaying(late));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioDeviceTest, OpeningInTheBackgroundHandsTheClipsToTheDeviceOnceOpen) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    OpeningAudioDevice device(mixer, log);
    StepUntilSettled(device);
    ASSERT_FALSE(device.isVirtual()) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(device.name(), "sdl:dummy");
    EXPECT_TRUE(log.lines().empty());
    const VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, ClipOfSeconds(60.0));
    mixer.Play(voice);
    device.Step(120.0);  // the device's callback moves it, not the frame time
    EXPECT_TRUE(mixer.isPlaying(voice));
}

TEST_F(AudioDeviceTest, ADeviceDestroyedWhileOpeningWaitsForIt) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    { OpeningAudioDevice device(mixer, log); }
    // Nothing opened is left to call into the mixer.
    mixer.CreateVoice();
}

}  // namespace
}  // namespace engine
