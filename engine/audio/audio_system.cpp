/*
 * Ties players, mixer and output device to the scene's frame phases. The audio phase pushes player
 * fields into their voices, steps the device, then syncs again so the players' read-only copies
 * show what the step changed. The frame number stored after each step lets Play tell whether a
 * voice started before or after it.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_player.h"
#include "engine/audio/opening_audio_device.h"
#include "engine/audio/wav.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(Scene& scene)
    : scene_(scene),
      device_(std::make_unique<VirtualAudioDevice>(mixer_)),
      steppedFrame_(scene.time().frameCount) {
    scene_.OnPhase(FramePhase::audio, [this] {
        SyncPlayers();
        device_->Step(static_cast<double>(scene_.time().deltaTime));
        steppedFrame_ = scene_.time().frameCount;
        SyncPlayers();
    });
    scene_.OnPhase(FramePhase::render, [this] { SyncPlayers(); });
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::UseOutput(AudioOutput output) {
    // The old device goes first, so two outputs never drive the mixer at once.
    device_.reset();
    if (output == AudioOutput::sdlDevice) {
        device_ = std::make_unique<OpeningAudioDevice>(mixer_, scene_.log());
        return;
    }
    device_ = std::make_unique<VirtualAudioDevice>(mixer_);
}

ClipPtr AudioSystem::LoadClip(const std::string& path) {
    WavResult result = LoadWav(path);
    if (!result.ok()) {
        scene_.log().Write("audio: " + result.error + "; the clip is left empty");
    }
    return result.clip;
}

VoiceId AudioSystem::AddPlayer(AudioPlayer& player) {
    players_.push_back(&player);
    return mixer_.CreateVoice();
}

void AudioSystem::RemovePlayer(AudioPlayer& player) {
    // SyncPlayers follows these raw pointers, so a player must leave the list before it is gone.
    players_.erase(std::remove(players_.begin(), players_.end(), &player), players_.end());
    mixer_.DestroyVoice(player.voice_);
}

void AudioSystem::Play(VoiceId voice) {
    mixer_.Play(voice);
    // Started in this frame's input or tracker phase, before the audio step: that step must not count.
    if (steppedFrame_ != scene_.time().frameCount) {
        // Has to come after mixer_.Play, which clears the skip flag.
        mixer_.SkipNextAdvance(voice);
    }
}

void AudioSystem::SyncPlayers() {
    for (AudioPlayer* player : players_) {
        player->Sync();
    }
}

}  // namespace engine
