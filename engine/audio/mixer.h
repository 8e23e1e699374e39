#pragma once
// The mixer: one voice per audio player, each with a clip, loop flag, volume and a
// stopped/playing/paused state. Devices pull interleaved stereo out of it (real output) or
// move its voices along by frame time (virtual output).
//
// Positions are kept in seconds as doubles, and a voice has played to its end once its position
// reaches the clip's length, so frame-time stepping ends a clip in exactly the frame whose summed
// time first reaches the length. All operations lock the mixer: the audio device's callback
// thread mixes while the main loop changes voices. Operations on an unknown voice do nothing
// and queries on it read as a stopped voice without clip.

#include "engine/audio/audio_clip.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

using VoiceId = std::uint32_t;

enum class VoiceState { stopped, playing, paused };

class Mixer {
public:
    // Voice ids are never reused, so a stale id can never reach another player's voice.
    VoiceId CreateVoice();
    void DestroyVoice(VoiceId id);

    // A different clip stops the voice and rewinds it; setting the current clip again does nothing.
    void SetClip(VoiceId id, ClipPtr clip);
    void SetLoop(VoiceId id, bool loop);
    // Clamped to [0, 1].
    void SetVolume(VoiceId id, float volume);

    // Plays from the start, also when playing or paused; counts one start. Without a clip, or
    // with an empty one, nothing starts and nothing is counted.
    void Play(VoiceId id);
    // Keeps the position; only a playing voice pauses.
    void Pause(VoiceId id);
    // Continues where the pause left off; only a paused voice resumes.
    void Resume(VoiceId id);
    // Stops and rewinds, from any state.
    void Stop(VoiceId id);

    ClipPtr clip(VoiceId id) const;
    bool loop(VoiceId id) const;
    float volume(VoiceId id) const;
    VoiceState state(VoiceId id) const;
    // False once a clip without loop has played to its end, and while paused.
    bool isPlaying(VoiceId id) const { return state(id) == VoiceState::playing; }
    // Seconds into the clip.
    double position(VoiceId id) const;
    // How often the voice was started by Play.
    int plays(VoiceId id) const;
    std::size_t voiceCount() const;

    // Moves every playing voice on by `seconds` without producing sound (the virtual device).
    void Advance(double seconds);
    // The next Advance leaves this voice where it is: for a voice started in a frame after
    // that frame's audio step already ran, so it does not lose the frame it started in.
    void SkipNextAdvance(VoiceId id);

    // Mixes every playing voice into interleaved stereo (out.size() / 2 frames) at deviceRate,
    // resampling linearly, and moves the voices on by the time mixed. The sum is clipped to
    // [-1, 1]; frames after every voice has ended are silent.
    void Mix(std::span<float> out, int deviceRate);
    void Mix(std::span<std::int16_t> out, int deviceRate);

private:
    struct Voice {
        ClipPtr clip;
        bool loop = false;
        float volume = 1.0f;
        VoiceState state = VoiceState::stopped;
        // The position is `position` plus `mixedFrames` device frames at `mixRate`: counting
        // mixed frames instead of summing their durations keeps the end of a clip exact
        // however the device cuts its buffers.
        double position = 0.0;
        std::uint64_t mixedFrames = 0;
        int mixRate = 0;
        int plays = 0;
        bool skipAdvance = false;

        double Now() const;
        void Rewind();
        // Folds the mixed frames into `position`.
        void Fold();
        // Brings a voice that reached the clip's length back into the clip (loop) or to rest.
        void Settle();
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void MixLocked(std::span<float> out, int deviceRate);

    mutable std::mutex mutex_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    std::vector<float> scratch_;
};

}  // namespace engine
