#include "engine/gl/book_curl.h"

#include <cmath>
#include <numbers>

namespace engine::gl {

namespace {

constexpr int strips = 16;
// How far (radians) the free edge trails the spine at the middle of a turn.
constexpr float maxLag = 0.7f;
// How much taller the standing part looks, for a hint of perspective.
constexpr float lift = 0.08f;

}  // namespace

void AppendCurl(const CurlPaper& paper, std::vector<SpriteVertex>& front, std::vector<SpriteVertex>& back) {
    const float pi = std::numbers::pi_v<float>;
    const float width = paper.page.size().x;
    const float halfHeight = 0.5f * paper.page.size().y;
    const float centreY = paper.page.center().y;
    const float spine = paper.page.min.x;
    // The angle from the page's rest position: 0 lying on the right, pi on the left.
    const float rootAngle = pi * (paper.forward ? paper.progress : 1.0f - paper.progress);
    const float lag = maxLag * std::sin(pi * paper.progress) * (paper.forward ? -1.0f : 1.0f);

    Vec2 edgeX{spine, spine};  // x of the current strip's near and far edge
    float nearAngle = rootAngle;
    for (int i = 0; i < strips; ++i) {
        const float s0 = static_cast<float>(i) / strips;
        const float s1 = static_cast<float>(i + 1) / strips;
        const float farAngle = rootAngle + lag * s1;
        const float midAngle = 0.5f * (nearAngle + farAngle);
        edgeX.y = edgeX.x + width * (s1 - s0) * std::cos(midAngle);
        const float nearScale = 1.0f + lift * std::sin(nearAngle) * s0;
        const float farScale = 1.0f + lift * std::sin(farAngle) * s1;
        const float shade = 0.65f + 0.35f * std::abs(std::cos(midAngle));
        const Color c{paper.color.r * shade, paper.color.g * shade, paper.color.b * shade, paper.color.a};

        const bool showsFront = std::cos(midAngle) > 0.0f;
        const Vec4& uv = showsFront ? paper.frontUv : paper.backUv;
        // The front's left edge lies at the spine; the back, seen from the other side, has
        // its right edge there.
        const float u0 = showsFront ? uv.x + (uv.z - uv.x) * s0 : uv.z - (uv.z - uv.x) * s0;
        const float u1 = showsFront ? uv.x + (uv.z - uv.x) * s1 : uv.z - (uv.z - uv.x) * s1;
        std::vector<SpriteVertex>& out = showsFront ? front : back;
        out.push_back({{edgeX.x, centreY - halfHeight * nearScale, 0.0f}, {u0, uv.y}, c});
        out.push_back({{edgeX.y, centreY - halfHeight * farScale, 0.0f}, {u1, uv.y}, c});
        out.push_back({{edgeX.y, centreY + halfHeight * farScale, 0.0f}, {u1, uv.w}, c});
        out.push_back({{edgeX.x, centreY + halfHeight * nearScale, 0.0f}, {u0, uv.w}, c});
        edgeX.x = edgeX.y;
        nearAngle = farAngle;
    }
}

}  // namespace engine::gl
