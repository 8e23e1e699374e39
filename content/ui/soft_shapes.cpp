/*
 * Computes how much of a pixel a shape covers, blends colours by that coverage and paints the
 * result into sprites. The shape functions first find a signed distance to the edge, negative
 * inside, and Soft turns it into coverage. A painter can combine them through Over, and
 * PaintSprite calls it once per pixel when the texture is filled.
 */
#include "content/ui/soft_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/color_bytes.h"
#include "engine/render/texture.h"

namespace content {

namespace {

// Coverage of a pixel whose centre lies `distance` outside a shape's edge.
float Soft(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float Cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// Measures in a space where the ellipse is a unit circle, then scales back by the smaller radius.
// That is exact for a circle; along a longer axis the edge gets softer: with radii 20 and 10, a
// point 1 outside on the x axis counts as 0.5. Both radii must be above zero.
float EllipseCoverage(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx;
    const float dy = (y - cy) / ry;
    return Soft((std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry));
}

float TriangleCoverage(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    const float winding = Cross(b - a, c - a) < 0.0f ? -1.0f : 1.0f;
    float outside = -1e9f;
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
        const engine::Vec2 edge = to - from;
        // Distance to the edge's line, positive outside; `winding` flips the sign for clockwise
        // corners. The largest of the three decides, and the corners must be distinct, as the edge
        // length divides.
        outside = std::max(outside, -winding * Cross(edge, p - from) / glm::length(edge));
    }
    return Soft(outside);
}

float RoundedRectCoverage(engine::Vec2 p, engine::Vec2 min, engine::Vec2 max, float r) {
    const engine::Vec2 centre = (min + max) * 0.5f;
    const engine::Vec2 half = (max - min) * 0.5f - engine::Vec2(r);
    const engine::Vec2 q = glm::abs(p - centre) - half;
    // `q` is measured from the rectangle shrunk by `r`, so the length rounds the corners and the
    // second term keeps the distance negative inside.
    const float outside = glm::length(glm::max(q, engine::Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    return Soft(outside);
}

engine::Color Over(engine::Color below, engine::Color above, float coverage) {
    const float a = above.a * coverage;
    const float outA = a + below.a * (1.0f - a);
    // Colours are not premultiplied, so `mix` divides by the resulting alpha, which must not be
    // zero.
    if (outA <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    auto mix = [&](float top, float bottom) { return (top * a + bottom * below.a * (1.0f - a)) / outA; };
    return {mix(above.r, below.r), mix(above.g, below.g), mix(above.b, below.b), outA};
}

std::shared_ptr<engine::Sprite> PaintSprite(const char* name, int width, int height, const PixelPainter& paint) {
    // Painted when first drawn: the scene builds more pictures than a run shows at once.
    auto texture = std::make_shared<engine::Texture>(
        width, height, engine::TextureFormat::rgba32, name, [width, height, paint](std::span<std::uint8_t> rgba) {
            std::uint8_t* pixel = rgba.data();
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x, pixel += 4) {
                    const auto bytes = engine::ColorToBytes(paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                    std::memcpy(pixel, bytes.data(), bytes.size());
                }
            }
            return true;
        });
    return engine::Sprite::FromTexture(texture);
}

}  // namespace content
