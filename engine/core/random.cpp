#include "engine/core/random.h"

namespace engine {

float Random::Range(float a, float b) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    constexpr std::uint64_t steps = (1u << 24) - 1;
    const double t = static_cast<double>(engine_() >> 40) / static_cast<double>(steps);
    return static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

}  // namespace engine
