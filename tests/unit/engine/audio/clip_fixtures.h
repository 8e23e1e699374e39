#pragma once
// Synthetic clips for the audio tests.

#include "engine/audio/audio_clip.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// A mono clip of `frames` frames, every sample `value`.
inline ClipPtr ConstantClip(std::size_t frames, int rate, float value = 0.5f, std::string name = "constant") {
    return std::make_shared<const AudioClip>(std::move(name), 1, rate, std::vector<float>(frames, value));
}

// A clip of the given length in seconds at 44100 Hz.
inline ClipPtr ClipOfSeconds(double seconds, std::string name = "clip") {
    const auto frames = static_cast<std::size_t>(seconds * 44100.0 + 0.5);
    return ConstantClip(frames, 44100, 0.5f, std::move(name));
}

}  // namespace engine::testing
