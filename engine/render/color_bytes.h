#pragma once
// Conversion between float colours and 8-bit channels, rounding to the nearest step so that
// a byte converted to a colour and back is unchanged.

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// Values outside [0, 1] saturate; NaN reads as 0.
inline std::uint8_t ChannelToByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

inline float ByteToChannel(std::uint8_t value) { return static_cast<float>(value) / 255.0f; }

inline std::array<std::uint8_t, 4> ColorToBytes(const Color& c) {
    return {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
}

inline Color ColorFromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {ByteToChannel(r), ByteToChannel(g), ByteToChannel(b), ByteToChannel(a)};
}

}  // namespace engine
