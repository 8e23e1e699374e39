#include "content/airport/airport_sounds.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <numbers>
#include <vector>

namespace content {

namespace {

constexpr int sampleRate = 22050;
constexpr double lengthSeconds = 2.5;

constexpr int frames = static_cast<int>(sampleRate * lengthSeconds);

// A jet's roar: noise through a one-pole low-pass whose corner follows the pitch,
// over a whining tone. `rising` sweeps pitch and loudness up, otherwise down.
std::vector<float> JetSamples(bool rising) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    std::uint32_t noiseState = rising ? 0x2545F491u : 0x9E3779B9u;
    double phase = 0.0;
    double filtered = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / frames;  // 0 .. 1 over the clip
        const double sweep = rising ? t : 1.0 - t;
        const double pitch = 250.0 + 650.0 * sweep * sweep;
        noiseState = noiseState * 1664525u + 1013904223u;
        const double noise = static_cast<double>(noiseState >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        const double corner = 400.0 + 3000.0 * sweep;
        const double k = 1.0 - std::exp(-2.0 * std::numbers::pi * corner / sampleRate);
        filtered += k * (noise - filtered);
        phase += 2.0 * std::numbers::pi * pitch / sampleRate;
        const double attack = std::min(1.0, t / 0.15);
        const double release = std::min(1.0, (1.0 - t) / 0.3);
        const double loudness = attack * release * (0.45 + 0.55 * sweep);
        samples[static_cast<std::size_t>(i)] =
            static_cast<float>(loudness * (0.7 * filtered + 0.2 * std::sin(phase)));
    }
    return samples;
}

// Synthesised when first played: most runs never see a plane leave.
engine::ClipPtr JetSound(const char* name, bool rising) {
    return engine::SynthesisedWhenPlayed(name, 1, sampleRate, frames, [rising] { return JetSamples(rising); });
}

}  // namespace

engine::ClipPtr PlaneLeaveSound() { return JetSound("PlaneLeave", true); }

engine::ClipPtr PlaneArriveSound() { return JetSound("PlaneArrive", false); }

}  // namespace content
