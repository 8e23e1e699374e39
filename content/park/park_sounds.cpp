#include "content/park/park_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace content {

namespace {

constexpr int sampleRate = 22050;
constexpr double twoPi = 2.0 * std::numbers::pi;

// A two-pole resonator (band-pass) at `centre` Hz with bandwidth `width` Hz.
class Resonator {
public:
    Resonator(double centre, double width) {
        const double r = std::exp(-std::numbers::pi * width / sampleRate);
        a1_ = 2.0 * r * std::cos(twoPi * centre / sampleRate);
        a2_ = -r * r;
        gain_ = 1.0 - r;
    }
    double operator()(double x) {
        const double y = gain_ * x + a1_ * y1_ + a2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double a1_ = 0.0, a2_ = 0.0, gain_ = 1.0, y1_ = 0.0, y2_ = 0.0;
};

struct CoughShape {
    const char* name;
    double length;      // seconds
    double formant;     // main throat resonance, Hz
    double pitch;       // voicing of the tail, Hz
    int bursts;         // one, or a double cough
    std::uint32_t seed;
};

int CoughFrames(const CoughShape& shape) { return static_cast<int>(sampleRate * shape.length); }

// One cough: a plosive burst (the glottis opening), then a noisy exhale through two
// formants whose level decays, with a little voiced rasp mixed in.

std::vector<float> CoughSamples(const CoughShape& shape) {
    const int frames = CoughFrames(shape);
    std::vector<float> samples(static_cast<std::size_t>(frames), 0.0f);
    std::uint32_t state = shape.seed;
    Resonator low(shape.formant, 260.0), high(shape.formant * 2.6, 600.0), chest(180.0, 120.0);
    double phase = 0.0;
    const double burstLength = shape.length / shape.bursts;
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double local = std::fmod(t, burstLength);
        const int burst = static_cast<int>(t / burstLength);
        state = state * 1664525u + 1013904223u;
        const double noise = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        // Sharp attack within 8 ms, then an exponential decay; the second cough is weaker.
        const double attack = std::min(1.0, local / 0.008);
        const double decay = std::exp(-local / (burstLength * 0.28));
        const double level = attack * decay * (burst == 0 ? 1.0 : 0.7);
        phase += twoPi * shape.pitch * (1.0 - 0.25 * local / burstLength) / sampleRate;
        const double rasp = (std::fmod(phase, twoPi) < 0.6 ? 1.0 : -0.15) * std::min(1.0, local / 0.05);
        const double breath = 2.2 * low(noise) + 1.4 * high(noise) + 0.5 * chest(noise);
        const double v = level * (breath + 0.12 * rasp * decay);
        samples[static_cast<std::size_t>(i)] = static_cast<float>(v);
        peak = std::max(peak, static_cast<float>(std::fabs(v)));
    }
    const float fadeFrames = 0.01f * sampleRate;
    for (int i = 0; i < frames; ++i) {
        const float edge = std::min(1.0f, static_cast<float>(frames - 1 - i) / fadeFrames);
        samples[static_cast<std::size_t>(i)] *= (peak > 0.0f ? 0.8f / peak : 0.0f) * edge;
    }
    return samples;
}

// Synthesised when first played.
engine::ClipPtr Cough(const CoughShape& shape) {
    return engine::SynthesisedWhenPlayed(shape.name, 1, sampleRate, static_cast<std::size_t>(CoughFrames(shape)),
                                         [shape] { return CoughSamples(shape); });
}

}  // namespace

std::vector<engine::ClipPtr> CoughSounds() {
    return {Cough({"Cough1", 0.45, 520.0, 140.0, 1, 0x1234567u}), Cough({"Cough2", 0.7, 470.0, 120.0, 2, 0x9abcdefu}),
            Cough({"Cough3", 0.4, 600.0, 160.0, 1, 0x2468aceu})};
}

}  // namespace content
