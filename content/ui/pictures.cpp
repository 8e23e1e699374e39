/*
 * Paints a small landscape from a PictureSpec: flat sky, flat ground and a round sun, all blended
 * towards one haze colour. Picture works out two colours for each row, fills a byte buffer with
 * them and wraps the resulting texture in a sprite.
 */
#include "content/ui/pictures.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/color_bytes.h"
#include "engine/render/texture.h"

namespace content {

namespace {

constexpr int width = 160;
constexpr int height = 110;

// The result is always opaque, whatever the alpha of the inputs.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

std::shared_ptr<engine::Sprite> Picture(const PictureSpec& spec) {
    auto texture = std::make_shared<engine::Texture>(width, height, engine::TextureFormat::rgba32, spec.name);
    const engine::Color haze{0.62f, 0.58f, 0.5f, 1.0f};
    const engine::Color sun{1.0f, 0.92f, 0.45f, 1.0f};
    // Row 0 is the bottom; integer division puts the horizon at 36 of 110.
    const int horizon = height / 3;
    // Built as bytes and handed over at once: a row has only two colours, worked out once.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Haze thickens towards the ground.
        const float depth = 1.0f - static_cast<float>(y) / height;
        // The bottom row gets the full dust and the top about 0.4 of it. The clamp keeps Mix from
        // overshooting the haze when the dust is above 1.
        const float dust = std::clamp(spec.dust * (0.4f + 0.6f * depth), 0.0f, 1.0f);
        const auto land = engine::ColorToBytes(Mix(y < horizon ? spec.ground : spec.sky, haze, dust));
        const auto sunlit = engine::ColorToBytes(Mix(sun, haze, dust));
        // The sun's centre is at (120, 82) with a radius of 14, well above the horizon.
        const int dy = y - height * 3 / 4;
        for (int x = 0; x < width; ++x) {
            const int dx = x - width * 3 / 4;
            const auto& c = dx * dx + dy * dy < 14 * 14 ? sunlit : land;
            std::copy(c.begin(), c.end(), pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4);
        }
    }
    texture->SetRawData(pixels);
    return engine::Sprite::FromTexture(texture);
}

}  // namespace content
