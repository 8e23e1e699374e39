#pragma once
// A decoded sound: interleaved samples in [-1, 1] at the clip's own rate. Clips are shared,
// immutable assets; players and the mixer hold them by shared pointer. In the registry a clip
// field reads as the clip's name, or none. A clip can also make its samples when they are
// first asked for (decoded or synthesised on first play), so sounds a run never plays cost
// nothing at its start.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    // Writes exactly frameCount x channels samples; false when it cannot.
    using SampleMaker = std::function<bool(std::span<float> samples)>;
    // Samples that `make` writes the first time they are asked for, on the thread that asks
    // (once, whichever thread comes first); when it fails they are silence. The same checks
    // as above apply to channels and rate.
    AudioClip(std::string name, int channels, int sampleRate, std::size_t frameCount, SampleMaker make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frameCount() const { return frameCount_; }
    // Interleaved, frameCount() * channels() values.
    std::span<const float> samples() const {
        if (deferred_) MakeSamples();
        return samples_;
    }
    // Length in seconds, exact for the frame count and rate.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }

private:
    void Check() const;
    void MakeSamples() const;

    struct DeferredSamples {
        std::once_flag made;
        SampleMaker make;
    };

    std::string name_;
    int channels_;
    int sampleRate_;
    std::size_t frameCount_;
    // Empty until a deferred clip's samples are made.
    mutable std::vector<float> samples_;
    std::unique_ptr<DeferredSamples> deferred_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// A clip whose samples `synthesise` returns when it is first played: frameCount x channels of
// them, else the clip is silence.
ClipPtr SynthesisedWhenPlayed(std::string name, int channels, int sampleRate, std::size_t frameCount,
                              std::function<std::vector<float>()> synthesise);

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
