#pragma once
// A decoded sound: interleaved samples in [-1, 1] at the clip's own rate. Clips are shared,
// immutable assets; players and the mixer hold them by shared pointer. In the registry a clip
// field reads as the clip's name, or none.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/type_of.h"

namespace engine {

class AudioClip {
public:
    // channels must be 1 or 2, sampleRate positive and samples a whole number of frames;
    // anything else throws std::invalid_argument (decoders validate their input first).
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Interleaved, frameCount() * channels() values.
    std::span<const float> samples() const { return samples_; }
    // Length in seconds, exact for the frame count and rate.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// Samples map to 16-bit PCM by a factor of 32768 both ways, so decoding and re-encoding a
// 16-bit file gives back its exact bytes.
inline float FromPcm16(std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; }

template <>
struct TypeInfo<ClipPtr> {
    static const TypeDesc& Get();
};

inline std::int16_t ToPcm16(float sample) {
    const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32768.0f);
    return static_cast<std::int16_t>(std::min(scaled, 32767.0f));
}

}  // namespace engine
