#include "engine/audio/sdl_audio_device.h"

#include <SDL.h>

#include <span>
#include <utility>

namespace engine {
namespace {

constexpr int preferredRate = 48000;
constexpr Uint16 bufferFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, std::string& error) {
    // SDL counts subsystem initialisations, so this coexists with the window's own SDL_Init.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The object exists before the device starts so that the callback's user data is final.
    std::unique_ptr<SdlAudioDevice> self(new SdlAudioDevice(mixer, 0, preferredRate, ""));
    SDL_AudioSpec want{};
    want.freq = preferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = bufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = self.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = SDL_GetError();
        // The destructor quits the subsystem again.
        return nullptr;
    }
    self->device_ = device;
    self->sampleRate_ = have.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    self->driver_ = driver != nullptr ? driver : "unknown";
    SDL_PauseAudioDevice(device, 0);
    return self;
}

SdlAudioDevice::SdlAudioDevice(Mixer& mixer, std::uint32_t device, int sampleRate, std::string driver)
    : mixer_(mixer), device_(device), sampleRate_(sampleRate), driver_(std::move(driver)) {}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        // Waits for a running callback to return, so the mixer is never used after this.
        SDL_CloseAudioDevice(device_);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
    device->mixer_.Mix(out, device->sampleRate_);
}

}  // namespace engine
