/*
 * Paints the white or shaded shapes that the screens stretch and tint. The two rounded builders
 * work out their geometry at once but leave the pixels to a function that runs when the texture is
 * first drawn; the gradient and the glow fill their pixels immediately. In each, row 0 is the
 * bottom of the picture, pixels are four bytes of RGBA, and the texture clamps at its borders.
 */
#include "content/ui/theme.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace content::theme {

namespace {

// Shapes are drawn at half the canvas resolution: edges stay smooth when the image is
// stretched back, and building the scene stays quick.
constexpr float resolution = 0.5f;

// Eases from 0 to 1 with no slope at either end, and clamps what lies outside: 0.25 gives 0.156,
// 0.5 stays 0.5.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Signed distance from (x, y) to a rounded rectangle centred at the origin.
float RoundedDistance(float x, float y, float halfW, float halfH, float radius) {
    // Works in one quarter by symmetry, against the rectangle shrunk by the radius. With half
    // sizes 10 and radius 4, the point (10, 0) gives qx = 4 and qy = -6, so 4 + 0 - 4 = 0: on the
    // edge.
    const float qx = std::abs(x) - (halfW - radius);
    const float qy = std::abs(y) - (halfH - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// `rgba` must hold w * h * 4 bytes, bottom row first.
std::shared_ptr<engine::Sprite> FromPixels(std::string name, int w, int h, const std::vector<std::uint8_t>& rgba) {
    auto texture = std::make_shared<engine::Texture>(w, h, engine::TextureFormat::rgba32, std::move(name));
    texture->SetRawData(rgba);
    texture->SetWrapMode(engine::TextureWrapMode::clamp);
    return engine::Sprite::FromTexture(texture);
}

// Painted when first drawn: the scene builds far more shapes than a run shows at once.
std::shared_ptr<engine::Sprite> PaintedWhenUsed(std::string name, int w, int h,
                                                std::function<void(std::span<std::uint8_t> rgba)> paint) {
    // The texture owns `paint` and may run it long after the builder has returned, so the painters
    // capture their values by copy, never by reference.
    auto texture = std::make_shared<engine::Texture>(w, h, engine::TextureFormat::rgba32, std::move(name),
                                                     [paint = std::move(paint)](std::span<std::uint8_t> rgba) {
                                                         paint(rgba);
                                                         return true;
                                                     });
    texture->SetWrapMode(engine::TextureWrapMode::clamp);
    return engine::Sprite::FromTexture(texture);
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// From here on lengths are in pixels, half the canvas units. The slider's track, 64 x 760 with
// radius 32, becomes 32 x 380 pixels; the shadow's pad of 5 leaves half sizes of 11 and 185, and
// the radius is cut from 16 to 11. With a shadow, both sides must be more than 20 units for a face
// to remain.
std::shared_ptr<engine::Sprite> RoundedSprite(float width, float height, float radius, bool shadow) {
    const int w = std::max(2, static_cast<int>(std::lround(width * resolution)));
    const int h = std::max(2, static_cast<int>(std::lround(height * resolution)));
    const float pad = shadow ? shadowPad * resolution : 0.0f;
    const float halfW = static_cast<float>(w) * 0.5f - pad;
    const float halfH = static_cast<float>(h) * 0.5f - pad;
    // A radius above half the shorter side would turn the shrunk rectangle inside out, so it is
    // capped; passing half the height or more gives a pill or a disc.
    const float r = std::min({radius * resolution, halfW, halfH});
    const float drop = 4.0f * resolution;
    // The lower limit keeps the divisor above zero when there is no pad.
    const float blur = std::max(pad * 1.2f, 1.0f);
    return PaintedWhenUsed("Rounded", w, h, [=](std::span<std::uint8_t> rgba) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Rows run bottom up: y grows upwards, so the shadow sits at lower y.
                const float px = static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f;
                const float py = static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f;
                const float face = std::clamp(0.5f - RoundedDistance(px, py, halfW, halfH, r), 0.0f, 1.0f);
                float shade = 0.0f;
                // Testing the point `drop` higher moves the shadow down by that much. Its strength
                // goes from 0.15 at 3 pixels inside its edge, through 0.075 on the edge, to
                // nothing 3 pixels outside. With the drop of 2 that makes 5 pixels below the face,
                // just the width of the pad; a larger drop or blur would be cut off at the
                // sprite's border.
                if (shadow) shade = 0.15f * (1.0f - Smooth(RoundedDistance(px, py + drop, halfW, halfH, r) / blur + 0.5f));
                // The face over its shadow: white where the face is, black beneath.
                const float alpha = face + shade * (1.0f - face);
                // Alpha is stored apart from the colour, so the white share is divided by it: face
                // 0.5 and shade 0.1 give alpha 0.55 and grey 0.91. A tint multiplies the colour,
                // so it reaches the face and leaves the shadow black.
                const float grey = alpha > 0.0f ? face / alpha : 0.0f;
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4u;
                rgba[i] = rgba[i + 1] = rgba[i + 2] = Byte(grey);
                rgba[i + 3] = Byte(alpha);
            }
        }
    });
}

std::shared_ptr<engine::Sprite> RoundedGradientSprite(float width, float height, float radius, engine::Color bottom,
                                                      engine::Color top) {
    const int w = std::max(2, static_cast<int>(std::lround(width * resolution)));
    // The minimum of 2 also keeps h - 1 above zero for the shading below.
    const int h = std::max(2, static_cast<int>(std::lround(height * resolution)));
    const float halfW = static_cast<float>(w) * 0.5f;
    const float halfH = static_cast<float>(h) * 0.5f;
    const float r = std::min({radius * resolution, halfW, halfH});
    return PaintedWhenUsed("RoundedGradient", w, h, [=](std::span<std::uint8_t> rgba) {
        for (int y = 0; y < h; ++y) {
            const float t = static_cast<float>(y) / static_cast<float>(h - 1);
            for (int x = 0; x < w; ++x) {
                const float px = static_cast<float>(x) + 0.5f - halfW;
                const float py = static_cast<float>(y) + 0.5f - halfH;
                const float face = std::clamp(0.5f - RoundedDistance(px, py, halfW, halfH, r), 0.0f, 1.0f);
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4u;
                rgba[i] = Byte(bottom.r + (top.r - bottom.r) * t);
                rgba[i + 1] = Byte(bottom.g + (top.g - bottom.g) * t);
                rgba[i + 2] = Byte(bottom.b + (top.b - bottom.b) * t);
                // The gradient's own alpha is scaled by the coverage, so see-through colours keep
                // the smooth edge.
                rgba[i + 3] = Byte(face * (bottom.a + (top.a - bottom.a) * t));
            }
        }
    });
}

// Two columns are enough, as the colour changes only with height and the image is stretched
// sideways.
std::shared_ptr<engine::Sprite> GradientSprite(const char* name, engine::Color bottom, engine::Color top) {
    constexpr int h = 256;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(h) * 4u * 2u);
    for (int y = 0; y < h; ++y) {
        const float t = Smooth(static_cast<float>(y) / (h - 1));
        for (int x = 0; x < 2; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * 2u + static_cast<std::size_t>(x)) * 4u;
            rgba[i] = Byte(bottom.r + (top.r - bottom.r) * t);
            rgba[i + 1] = Byte(bottom.g + (top.g - bottom.g) * t);
            rgba[i + 2] = Byte(bottom.b + (top.b - bottom.b) * t);
            rgba[i + 3] = Byte(bottom.a + (top.a - bottom.a) * t);
        }
    }
    return FromPixels(name, 2, h, rgba);
}

std::shared_ptr<engine::Sprite> GlowSprite(const char* name) {
    constexpr int size = 128;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4u);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel centres mapped to -1 to 1, so the spot's edge, at distance 1, touches the
            // middle of each side; the corners lie beyond it and come out clear.
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float fall = 1.0f - Smooth(std::sqrt(dx * dx + dy * dy));
            const std::size_t i = (static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)) * 4u;
            // White even where alpha is zero, so that filtering draws no dark fringe into the
            // edge.
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
            // Squaring draws the light towards the middle: halfway out `fall` is 0.5 and alpha
            // 0.25.
            rgba[i + 3] = Byte(fall * fall);
        }
    }
    return FromPixels(name, size, size, rgba);
}

}  // namespace content::theme
