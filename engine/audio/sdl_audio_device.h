#pragma once
// Real sound output through SDL2's default audio device. SDL's audio thread calls back into the
// mixer, which locks itself, so the main loop may change voices at any time.

#include "engine/audio/audio_device.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    // Returns null and sets `error` to SDL's reason when no device can be opened.
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, std::string& error);

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Step(double) override {}
    std::string name() const override { return "sdl:" + driver_; }
    bool isVirtual() const override { return false; }
    int sampleRate() const { return sampleRate_; }

private:
    SdlAudioDevice(Mixer& mixer, std::uint32_t device, int sampleRate, std::string driver);

    static void Callback(void* self, std::uint8_t* stream, int length);

    Mixer& mixer_;
    std::uint32_t device_;
    int sampleRate_;
    std::string driver_;
};

}  // namespace engine
