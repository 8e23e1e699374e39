#pragma once
// Off-screen colour and depth buffer that a camera renders into. The colour pixels are kept
// here as RGBA, 8 bits per channel, bottom row first, so read-back works with any backend.
// While every pixel holds one colour (a new target is transparent black; headless frames
// only clear) no pixel buffer is held: it is made at the first read or draw, so a headless
// run without pictures costs no screen-sized memory.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class RenderTarget {
public:
    // Negative sizes count as 0; the depth buffer is 0 (none), 16, 24 or 32 bits, others
    // round up to the next of these (above 32 to 32).
    RenderTarget(int width, int height, int depthBits = 24);

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }

    // Anti-aliasing of the 3D picture, as a sample count: 1 (none), 2, 4 or 8; others round
    // to the nearest of these. The GL backend takes any count above 1 as "smooth the
    // edges", which it does in one pass over the picture, before the UI.
    int antiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Row-major RGBA bytes, row 0 at the bottom.
    const std::vector<std::uint8_t>& pixels() const {
        MakePixelBuffer();
        return pixels_;
    }
    // For the backend that renders into this target.
    std::vector<std::uint8_t>& mutablePixels() {
        MakePixelBuffer();
        uniform_ = false;
        return pixels_;
    }

    // Whether the pixel buffer has been made.
    bool holdsPixelBuffer() const { return !pixels_.empty(); }

    // Pixels outside the target read as transparent black.
    Color GetPixel(int x, int y) const;
    void Clear(const Color& color);

private:
    // Fills a buffer with the uniform colour when there is none yet.
    void MakePixelBuffer() const;
    void FillWithUniformColor() const;

    std::string name_;
    int width_;
    int height_;
    int depthBits_;
    int antiAliasing_ = 1;
    mutable std::vector<std::uint8_t> pixels_;  // empty until MakePixelBuffer
    // Every pixel holds `uniformColor_`, so clearing to it again (what headless frames do
    // every frame) costs nothing.
    bool uniform_ = true;
    std::uint32_t uniformColor_ = 0;
};

}  // namespace engine
