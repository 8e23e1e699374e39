#include "engine/audio/opening_audio_device.h"

#include <SDL.h>

#include "engine/audio/sdl_audio_device.h"

namespace engine {

OpeningAudioDevice::OpeningAudioDevice(Mixer& mixer, Log& log) : mixer_(mixer), log_(log) {
    worker_ = SDL_CreateThread(&OpeningAudioDevice::Open, "audio open", this);
    // Without a thread the device is opened here, as it was before workers.
    if (worker_ == nullptr) Open(this);
}

int OpeningAudioDevice::Open(void* self) {
    auto* device = static_cast<OpeningAudioDevice*>(self);
    device->opened_ = SdlAudioDevice::Open(device->mixer_, device->error_);
    device->done_.store(true, std::memory_order_release);
    return 0;
}

OpeningAudioDevice::~OpeningAudioDevice() {
    if (worker_ != nullptr) SDL_WaitThread(worker_, nullptr);
}

void OpeningAudioDevice::Settle() {
    if (worker_ != nullptr) SDL_WaitThread(worker_, nullptr);
    worker_ = nullptr;
    settled_ = true;
    device_ = std::move(opened_);
    if (!device_) {
        log_.Write("audio: cannot open the sound device (" + error_ + "); clips play silently on the virtual device");
    }
}

void OpeningAudioDevice::Step(double frameTime) {
    if (!settled_ && done_.load(std::memory_order_acquire)) Settle();
    // Once open, the device's callback moves the voices on at its own pace.
    if (device_ == nullptr) mixer_.Advance(frameTime);
}

std::string OpeningAudioDevice::name() const { return device_ != nullptr ? device_->name() : "virtual"; }

}  // namespace engine
