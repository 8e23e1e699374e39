/*
 * Pixel memory is allocated late: while pixels_ is empty, the whole picture is the one colour in
 * uniformColor_. MakePixelBuffer expands that colour into real bytes, and GetPixel answers from
 * either form. Clear returns early when uniform_ is set and the colour is unchanged, so uniform_
 * must be false once pixels differ.
 */
#include "engine/render/render_target.h"

#include <algorithm>
#include <cstring>

#include "engine/render/color_bytes.h"

namespace engine {

namespace {

// Rounds up to a supported depth, so 17 gives 24; anything above 24 gives 32.
int SupportedDepthBits(int bits) {
    if (bits <= 0) return 0;
    if (bits <= 16) return 16;
    if (bits <= 24) return 24;
    return 32;
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, int depthBits)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      depthBits_(SupportedDepthBits(depthBits)) {}

void RenderTarget::MakePixelBuffer() const {
    const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (!pixels_.empty() || size == 0) return;
    pixels_.resize(size);
    FillWithUniformColor();
}

void RenderTarget::FillWithUniformColor() const {
    // Fill by doubling the already filled prefix: a few large copies instead of a loop per pixel.
    std::memcpy(pixels_.data(), &uniformColor_, sizeof uniformColor_);
    // With 5 pixels (20 bytes) the copies are 4, 8 and then the remaining 4 bytes.
    for (std::size_t filled = sizeof uniformColor_; filled < pixels_.size(); filled *= 2) {
        std::memcpy(pixels_.data() + filled, pixels_.data(), std::min(filled, pixels_.size() - filled));
    }
}

void RenderTarget::SetAntiAliasing(int samples) {
    // Requests of 3 to 5 become 4, and 6 or more become 8.
    antiAliasing_ = samples >= 6 ? 8 : samples >= 3 ? 4 : samples >= 2 ? 2 : 1;
}

Color RenderTarget::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    if (pixels_.empty()) {
        std::uint8_t rgba[4];
        std::memcpy(rgba, &uniformColor_, sizeof rgba);
        return ColorFromBytes(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
    const std::size_t offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(x)) * 4;
    return ColorFromBytes(pixels_[offset], pixels_[offset + 1], pixels_[offset + 2], pixels_[offset + 3]);
}

void RenderTarget::Clear(const Color& color) {
    const auto rgba = ColorToBytes(color);
    std::uint32_t packed = 0;
    // Copying bytes keeps the channel order in memory whatever the machine's endianness.
    std::memcpy(&packed, rgba.data(), sizeof packed);
    if (uniform_ && packed == uniformColor_) return;
    uniform_ = true;
    uniformColor_ = packed;
    if (!pixels_.empty()) FillWithUniformColor();
}

}  // namespace engine
