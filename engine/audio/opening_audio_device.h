#pragma once
// The sound device, opened on a worker thread so the start of the app never waits for it:
// finding no sound card can take SDL a tenth of a second. Until the device is open, clips
// advance by the frame time as on the virtual device; once it is, its callback pulls them
// from the mixer. A device that cannot be opened leaves the virtual behaviour in place, with
// the same one log line as OpenAudioDevice, written from the frame loop.

#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

struct SDL_Thread;

namespace engine {

class SdlAudioDevice;

class OpeningAudioDevice final : public AudioDevice {
public:
    // The mixer and the log must outlive the device.
    OpeningAudioDevice(Mixer& mixer, Log& log);
    // Waits for an opening still under way, then closes what it opened.
    ~OpeningAudioDevice() override;
    OpeningAudioDevice(const OpeningAudioDevice&) = delete;
    OpeningAudioDevice& operator=(const OpeningAudioDevice&) = delete;

    void Step(double frameTime) override;
    // "virtual" until the SDL device is open, then its name.
    std::string name() const override;
    bool isVirtual() const override { return device_ == nullptr; }
    // Whether the opening has ended (opened or failed) and the frame loop has seen it.
    bool settled() const { return settled_; }

private:
    void Settle();
    static int Open(void* self);

    Mixer& mixer_;
    Log& log_;
    std::unique_ptr<SdlAudioDevice> device_;
    std::unique_ptr<SdlAudioDevice> opened_;  // written by the worker before `done_`
    std::string error_;
    std::atomic<bool> done_{false};
    bool settled_ = false;
    // An SDL thread, as SDL frees what it keeps per thread (its error text) only for those.
    SDL_Thread* worker_ = nullptr;
};

}  // namespace engine
