#include "engine/audio/opening_audio_device.h"

#include "engine/audio/sdl_audio_device.h"

namespace engine {

OpeningAudioDevice::OpeningAudioDevice(Mixer& mixer, Log& log) : mixer_(mixer), log_(log) {
    worker_ = std::thread([this] {
        opened_ = SdlAudioDevice::Open(mixer_, error_);
        done_.store(true, std::memory_order_release);
    });
}

OpeningAudioDevice::~OpeningAudioDevice() {
    if (worker_.joinable()) worker_.join();
}

void OpeningAudioDevice::Settle() {
    worker_.join();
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
