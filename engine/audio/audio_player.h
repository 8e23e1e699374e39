#pragma once
// A sound source on an object: a clip, a loop flag and a volume, played through one voice of
// the scene's mixer. Several players may sit on one object, and they can be added at run time.
//
//   AudioPlayer& player = object.AddBehaviour<AudioPlayer>();
//   player.clip = scene.Service<AudioSystem>().LoadClip("sounds/click.wav");
//   player.Play();
//
// The fields are plain values that code, scene data and animations write at any time; the
// player hands them to its voice before each operation and twice per frame (see AudioSystem).
// A different clip stops the voice. The voice lives as long as the behaviour, so destroying the
// object silences it; disabling the player or deactivating its object stops it.

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/behaviour.h"

namespace engine {

class AudioSystem;

class AudioPlayer : public BehaviourOf<AudioPlayer> {
public:
    ClipPtr clip;
    bool loop = false;
    float volume = 1.0f;

    AudioPlayer() = default;
    // Template copies take the settings and get a voice of their own.
    AudioPlayer(const AudioPlayer& other);
    ~AudioPlayer() override;

    static void Reflect(TypeBuilder<AudioPlayer>& t);

    // From the start, also when playing or paused; without a clip nothing starts.
    void Play();
    // Keeps the position; isPlaying() is false until UnPause.
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }
    // Stops and rewinds; safe in any state.
    void Stop();

    // False once a clip without loop has played to its end, while paused, and once `clip`
    // was changed (that stops the voice).
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;
    // How often Play started the clip.
    int plays() const;
    // The mixer voice; 0 until the player is first awake or used.
    VoiceId voice() const { return voice_; }

    void Awake() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    // The player's voice, created on first use.
    VoiceId Voice();
    // Hands the fields to the voice and refreshes the registry's read-only copies.
    void Sync();

    AudioSystem* system_ = nullptr;
    VoiceId voice_ = 0;
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace engine
