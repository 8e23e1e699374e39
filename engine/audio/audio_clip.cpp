/*
 * Holds mono or stereo float samples, either handed over at construction or made on first demand.
 * A deferred clip starts with just its frame count and a maker, which MakeSamples runs and then
 * releases. SynthesisedWhenPlayed adapts a function returning a whole vector to that maker, and
 * the type description lets the registry read a clip's name or clear the field.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

// The frame count is computed before Check runs, so the channel test here prevents a division by
// zero. It also reads `samples` before the move, which needs `frameCount_` declared ahead of
// `samples_`.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frameCount_(channels == 1 || channels == 2 ? samples.size() / static_cast<std::size_t>(channels) : 0),
      samples_(std::move(samples)) {
    Check();
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument("audio clip '" + name_ + "': samples are not a whole number of frames");
    }
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::size_t frameCount, SampleMaker make)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frameCount_(frameCount),
      deferred_(std::make_unique<DeferredSamples>()) {
    Check();
    deferred_->make = std::move(make);
}

void AudioClip::MakeSamples() const {
    // Needs `deferred_` to be set. Concurrent first callers wait here until the samples are ready;
    // if the maker throws, the flag stays unset and a later call tries again.
    std::call_once(deferred_->made, [this] {
        samples_.resize(frameCount_ * static_cast<std::size_t>(channels_));
        // A failing maker may have written part of the buffer, so all of it is overwritten with
        // silence.
        if (!deferred_->make(samples_)) std::fill(samples_.begin(), samples_.end(), 0.0f);
        deferred_->make = nullptr;  // lets go of what it decoded from
    });
}

void AudioClip::Check() const {
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument("audio clip '" + name_ + "': channels must be 1 or 2");
    }
    if (sampleRate_ <= 0) {
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
    }
}

ClipPtr SynthesisedWhenPlayed(std::string name, int channels, int sampleRate, std::size_t frameCount,
                              std::function<std::vector<float>()> synthesise) {
    return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate, frameCount,
                                             [synthesise = std::move(synthesise)](std::span<float> samples) {
                                                 const std::vector<float> made = synthesise();
                                                 // Sizes count floats, not frames: 100 stereo frames
                                                 // need 200. Any other length is refused and the clip
                                                 // becomes silent.
                                                 if (made.size() != samples.size()) return false;
                                                 std::copy(made.begin(), made.end(), samples.begin());
                                                 return true;
                                             });
}

const TypeDesc& TypeInfo<ClipPtr>::Get() {
    // Clips come from content code, so a name alone cannot pick one; writing none clears a field.
    static const TypeDesc desc = detail::MakeScalarDesc(
        "AudioClip", TypeKind::string,
        [](const void* address) {
            const ClipPtr& clip = *static_cast<const ClipPtr*>(address);
            // A null clip reads as none, the one value the setter below accepts.
            return clip != nullptr ? Value(clip->name()) : Value();
        },
        [](void* address, const Value& value) -> std::string {
            // A refused value leaves the field's current clip in place.
            if (!value.IsNone()) {
                return "an audio clip can only be cleared (none) through the registry, got " + value.ToString();
            }
            static_cast<ClipPtr*>(address)->reset();
            return {};
        });
    return desc;
}

}  // namespace engine
