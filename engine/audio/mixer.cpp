/*
 * Keeps voices in a map by id and moves them on in one of two ways: Advance adds seconds, while
 * Mix counts output frames and writes sound. Both end in Settle, which wraps or stops a voice that
 * has reached its clip's length. Public operations take the mutex once and then use the unlocked
 * helpers Find and MixLocked, since the mutex is not recursive.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
double Mixer::Voice::Now() const {
    // The rate is 0 until a voice is first mixed, so the check also avoids dividing by zero. With
    // position 1.5 and 24000 frames at 48000, the result is 2.0.
    return mixRate > 0 ? position + static_cast<double>(mixedFrames) / mixRate : position;
}

void Mixer::Voice::Rewind() {
    position = 0.0;
    mixedFrames = 0;
}

void Mixer::Voice::Fold() {
    position = Now();
    mixedFrames = 0;
}

// Needs a clip of non-zero length. Play refuses to start without one and SetClip stops the voice
// on a change, so a playing voice has it. A looping 1 s clip at 2.5 s lands on 0.5, however many
// rounds were passed.
void Mixer::Voice::Settle() {
    const double now = Now();
    const double length = clip->length();
    if (now < length) {
        return;
    }
    if (loop) {
        position = std::fmod(now, length);
        mixedFrames = 0;
    } else {
        state = VoiceState::stopped;
        Rewind();
    }
}

VoiceId Mixer::CreateVoice() {
    std::lock_guard lock(mutex_);
    // Ids start at 1, so the 0 a player holds before it has a voice finds nothing.
    const VoiceId id = nextId_++;
    voices_.emplace(id, Voice{});
    return id;
}

void Mixer::DestroyVoice(VoiceId id) {
    std::lock_guard lock(mutex_);
    voices_.erase(id);
}

void Mixer::SetClip(VoiceId id, ClipPtr clip) {
    std::lock_guard lock(mutex_);
    // Players hand over their clip at every sync, so an equal pointer must leave the voice
    // untouched or playback would keep restarting.
    if (Voice* voice = Find(id); voice != nullptr && voice->clip != clip) {
        voice->clip = std::move(clip);
        voice->state = VoiceState::stopped;
        voice->Rewind();
    }
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) {
        voice->loop = loop;
    }
}

void Mixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) {
        voice->volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void Mixer::Play(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* voice = Find(id);
    if (voice == nullptr || voice->clip == nullptr || voice->clip->frameCount() == 0) {
        return;
    }
    voice->state = VoiceState::playing;
    voice->Rewind();
    voice->skipAdvance = false;
    ++voice->plays;
}

void Mixer::Pause(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id); voice != nullptr && voice->state == VoiceState::playing) {
        voice->state = VoiceState::paused;
    }
}

void Mixer::Resume(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id); voice != nullptr && voice->state == VoiceState::paused) {
        voice->state = VoiceState::playing;
    }
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) {
        voice->state = VoiceState::stopped;
        voice->Rewind();
    }
}

ClipPtr Mixer::clip(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice != nullptr ? voice->clip : nullptr;
}

bool Mixer::loop(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice != nullptr && voice->loop;
}

float Mixer::volume(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice != nullptr ? voice->volume : 1.0f;
}

VoiceState Mixer::state(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice != nullptr ? voice->state : VoiceState::stopped;
}

double Mixer::position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice != nullptr ? voice->Now() : 0.0;
}

int Mixer::plays(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    return voice != nullptr ? voice->plays : 0;
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    for (auto& [id, voice] : voices_) {
        // The exchange stands first so that the skip is used up by this step even when the voice
        // is not playing.
        if (std::exchange(voice.skipAdvance, false) || voice.state != VoiceState::playing) {
            continue;
        }
        voice.Fold();
        voice.position += seconds;
        voice.Settle();
    }
}

void Mixer::SkipNextAdvance(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) {
        voice->skipAdvance = true;
    }
}

void Mixer::Mix(std::span<float> out, int deviceRate) {
    std::lock_guard lock(mutex_);
    MixLocked(out, deviceRate);
}

void Mixer::Mix(std::span<std::int16_t> out, int deviceRate) {
    std::lock_guard lock(mutex_);
    scratch_.resize(out.size());
    MixLocked(scratch_, deviceRate);
    std::transform(scratch_.begin(), scratch_.end(), out.begin(), ToPcm16);
}

// The caller must hold mutex_. Output is always stereo, so two values make one frame.
void Mixer::MixLocked(std::span<float> out, int deviceRate) {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::size_t outFrames = out.size() / 2;
    for (auto& [id, voice] : voices_) {
        if (voice.state != VoiceState::playing) {
            continue;
        }
        const AudioClip& clip = *voice.clip;
        const std::span<const float> samples = clip.samples();
        const std::size_t frames = clip.frameCount();
        const auto channels = static_cast<std::size_t>(clip.channels());
        const double length = clip.length();
        const double clipRate = clip.sampleRate();
        if (voice.mixRate != deviceRate) {
            // Frames counted at the old rate must become seconds before the rate changes: 44100
            // frames at 44100 are 1 s, but would read as about 0.92 s at 48000.
            voice.Fold();
            voice.mixRate = deviceRate;
        }
        const auto at = [&](std::size_t frame, std::size_t channel) {
            // A mono clip has only channel 0, so the clamp feeds it to both output sides.
            return samples[frame * channels + std::min(channel, channels - 1)];
        };
        std::size_t i = 0;
        for (; i < outFrames; ++i, ++voice.mixedFrames) {
            double t = voice.Now();
            if (t >= length) {
                if (!voice.loop) {
                    // The rest of the buffer keeps what other voices add, and Settle below stops
                    // this one.
                    break;
                }
                voice.position = std::fmod(t, length);
                voice.mixedFrames = 0;
                t = voice.position;
            }
            const double source = t * clipRate;
            // Rounding in the product could reach the frame count, so the index is held to the
            // last frame.
            const std::size_t i0 = std::min(static_cast<std::size_t>(source), frames - 1);
            // The last frame blends into the first when looping, so the seam is smooth; otherwise
            // it blends with itself.
            const std::size_t i1 = i0 + 1 < frames ? i0 + 1 : (voice.loop ? 0 : i0);
            // For a 22050 clip on a 44100 device, output frame 3 falls at source 1.5: frames 1 and
            // 2 are mixed half and half.
            const auto frac = static_cast<float>(source - static_cast<double>(i0));
            for (std::size_t c = 0; c < 2; ++c) {
                const float a = at(i0, c);
                const float b = at(i1, c);
                out[2 * i + c] += (a + (b - a) * frac) * voice.volume;
            }
        }
        // Catches a voice whose end falls exactly on the buffer's end, so it reads as stopped now
        // and not only after the next Mix.
        voice.Settle();
    }
    // Clipping waits for the full sum: 0.8 + 0.8 - 0.6 gives 1.0, whereas clipping after each
    // voice would give 0.4.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

// The pointer is good only while the mutex is held, as DestroyVoice may erase the voice
// afterwards.
Mixer::Voice* Mixer::Find(VoiceId id) {
    const auto it = voices_.find(id);
    return it != voices_.end() ? &it->second : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    const auto it = voices_.find(id);
    return it != voices_.end() ? &it->second : nullptr;
}

}  // namespace engine
