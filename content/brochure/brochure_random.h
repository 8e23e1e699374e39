#pragma once
// The brochure's own random numbers: a splitmix64 sequence, so the generated art is the same
// byte for byte on every machine and standard library (std distributions are not).

#include <cstdint>

namespace content {

class BrochureRandom {
public:
    explicit BrochureRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [a, b).
    double Range(double a, double b) { return a + (b - a) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    // Uniform integer in [0, n); n must be positive.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

    bool Chance(double p) { return Range(0.0, 1.0) < p; }

private:
    std::uint64_t state_;
};

}  // namespace content
