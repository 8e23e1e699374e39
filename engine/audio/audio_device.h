#pragma once
// Audio outputs that play the mixer's voices. The engine steps the active device once per frame
// with the frame time; a real device ignores that (its callback pulls from the mixer at its own
// pace), the virtual one moves the voices on by it.

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

#include <memory>
#include <string>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual void Step(double frameTime) = 0;
    // "virtual", or "sdl:<driver>" for real output.
    virtual std::string name() const = 0;
    virtual bool isVirtual() const = 0;
};

// Headless output: every playing voice advances by the frame time, no sound is produced.
class VirtualAudioDevice final : public AudioDevice {
public:
    explicit VirtualAudioDevice(Mixer& mixer) : mixer_(mixer) {}

    void Step(double frameTime) override { mixer_.Advance(frameTime); }
    std::string name() const override { return "virtual"; }
    bool isVirtual() const override { return true; }

private:
    Mixer& mixer_;
};

enum class AudioOutput { virtualDevice, sdlDevice };

// Opens the asked-for output. When the SDL device cannot be opened (no sound card, no driver)
// this logs one line saying so and returns the virtual device, so the caller always gets one.
std::unique_ptr<AudioDevice> OpenAudioDevice(AudioOutput output, Mixer& mixer, Log& log);

}  // namespace engine
