/*
 * Tries the requested output on the calling thread: a failed SDL open fills the error string, gets
 * logged, and falls through to the same virtual device that headless callers receive.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/sdl_audio_device.h"

#include <string>

namespace engine {

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioOutput output, Mixer& mixer, Log& log) {
    if (output == AudioOutput::sdlDevice) {
        std::string error;
        if (auto device = SdlAudioDevice::Open(mixer, error)) {
            return device;
        }
        log.Write("audio: cannot open the sound device (" + error + "); clips play silently on the virtual device");
    }
    return std::make_unique<VirtualAudioDevice>(mixer);
}

}  // namespace engine
