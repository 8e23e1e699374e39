#pragma once
// The scene's audio service: owns the mixer and the active output device and keeps the
// scene's audio players in step with them.
//
// Each frame, in the audio phase (before any Update), the players hand their fields to their
// voices and the device is stepped by the frame time, so a clip played in frame N has
// advanced by the frame times of frames N+1 .. M when frame M's behaviours run; in the render
// phase the players are synced once more, so what tools read between frames is current.
// Headless scenes keep the virtual device they start with; the windowed front end asks for
// real output with UseOutput. The scene removes its objects, and with them every player,
// before its services, so players never outlive the system.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/core/scene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioPlayer;

class AudioSystem final : public Service {
public:
    explicit AudioSystem(Scene& scene);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Mixer& mixer() { return mixer_; }
    AudioDevice& device() { return *device_; }

    // Replaces the output device. The SDL device opens on a worker (OpeningAudioDevice): clips
    // play on in frame time meanwhile, and one that cannot open leaves them so, with a log line.
    void UseOutput(AudioOutput output);

    // Decodes a WAV file; on failure logs what was wrong and returns null (a player without clip
    // stays silent).
    ClipPtr LoadClip(const std::string& path);

private:
    friend class AudioPlayer;

    VoiceId AddPlayer(AudioPlayer& player);
    void RemovePlayer(AudioPlayer& player);
    void Play(VoiceId voice);
    void SyncPlayers();

    Scene& scene_;
    Mixer mixer_;
    // Declared after the mixer: a real device's callback must stop before the mixer goes.
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioPlayer*> players_;
    std::int64_t steppedFrame_;
};

}  // namespace engine
