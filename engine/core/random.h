#pragma once
// The engine's one seedable random generator. Same seed, same sequence, on every
// platform: the distributions are our own, not the standard library's.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    // Uniform in [a, b], both ends included.
    float Range(float a, float b);
    // Uniform in [a, b), the upper end excluded; a when b <= a.
    int Range(int a, int b);
    // Uniform in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
