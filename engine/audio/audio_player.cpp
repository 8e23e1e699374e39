#include "engine/audio/audio_player.h"

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"

namespace engine {

AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : BehaviourOf<AudioPlayer>(other), clip(other.clip), loop(other.loop), volume(other.volume) {}

AudioPlayer::~AudioPlayer() {
    if (system_ != nullptr) {
        system_->RemovePlayer(*this);
    }
}

void AudioPlayer::Reflect(TypeBuilder<AudioPlayer>& t) {
    t.Field("clip", &AudioPlayer::clip);
    t.Field("loop", &AudioPlayer::loop);
    t.Field("volume", &AudioPlayer::volume);
    t.ReadOnly("isPlaying", &AudioPlayer::playing_);
    t.ReadOnly("plays", &AudioPlayer::plays_);
    t.Op("Play", &AudioPlayer::Play);
    t.Op("Pause", &AudioPlayer::Pause);
    t.Op("UnPause", &AudioPlayer::UnPause);
    t.Op("Resume", &AudioPlayer::Resume);
    t.Op("Stop", &AudioPlayer::Stop);
}

void AudioPlayer::Play() {
    // A clip that makes its samples when first played (reads or synthesises them) does so
    // here, on the scene's thread, rather than on the device's mixing thread under its lock.
    if (clip != nullptr) clip->samples();
    const VoiceId voice = Voice();
    Sync();
    system_->Play(voice);
    Sync();
}

void AudioPlayer::Pause() {
    system_->mixer().Pause(Voice());
    Sync();
}

void AudioPlayer::UnPause() {
    const VoiceId voice = Voice();
    Sync();
    system_->mixer().Resume(voice);
    Sync();
}

void AudioPlayer::Stop() {
    system_->mixer().Stop(Voice());
    Sync();
}

bool AudioPlayer::isPlaying() const {
    // A clip changed since the last sync stops the voice at the next one.
    return system_ != nullptr && system_->mixer().clip(voice_) == clip && system_->mixer().isPlaying(voice_);
}

double AudioPlayer::time() const {
    return system_ != nullptr ? system_->mixer().position(voice_) : 0.0;
}

int AudioPlayer::plays() const {
    return system_ != nullptr ? system_->mixer().plays(voice_) : 0;
}

void AudioPlayer::Awake() { Voice(); }

void AudioPlayer::OnDisable() {
    if (system_ != nullptr) {
        Stop();
    }
}

VoiceId AudioPlayer::Voice() {
    if (system_ == nullptr) {
        system_ = &scene().Service<AudioSystem>();
        voice_ = system_->AddPlayer(*this);
        Sync();
    }
    return voice_;
}

void AudioPlayer::Sync() {
    Mixer& mixer = system_->mixer();
    mixer.SetClip(voice_, clip);
    mixer.SetLoop(voice_, loop);
    mixer.SetVolume(voice_, volume);
    playing_ = mixer.isPlaying(voice_);
    plays_ = mixer.plays(voice_);
}

}  // namespace engine
