#include "engine/audio/audio_clip.h"

#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument("audio clip '" + name_ + "': channels must be 1 or 2");
    }
    if (sampleRate_ <= 0) {
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
    }
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument("audio clip '" + name_ + "': samples are not a whole number of frames");
    }
}

const TypeDesc& TypeInfo<ClipPtr>::Get() {
    // Clips come from content code, so a name alone cannot pick one; writing none clears a field.
    static const TypeDesc desc = detail::MakeScalarDesc(
        "AudioClip", TypeKind::string,
        [](const void* address) {
            const ClipPtr& clip = *static_cast<const ClipPtr*>(address);
            return clip != nullptr ? Value(clip->name()) : Value();
        },
        [](void* address, const Value& value) -> std::string {
            if (!value.IsNone()) {
                return "an audio clip can only be cleared (none) through the registry, got " + value.ToString();
            }
            static_cast<ClipPtr*>(address)->reset();
            return {};
        });
    return desc;
}

}  // namespace engine
