/*
 * Builds the hints shown over the camera view: a frame of four corner marks with a line of words,
 * and a separate strip about the demo camera's keys. BuildScanGuide places a ScanGuide behaviour
 * on a holder and gives it the child that contains the frame and words. Each corner's sprite is
 * computed pixel by pixel by CornerSprite, mirrored according to its signs, and Corner positions
 * it in the frame.
 */
#include "content/ui/scan_guide_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/ui/scan_guide.h"
#include "content/ui/labels.h"
#include "content/ui/theme.h"
#include "engine/render/texture.h"

namespace content {

namespace {

using engine::GameObject;

constexpr float frameWidth = 800.0f;
constexpr float frameHeight = 600.0f;  // the 4:3 of the brochure's pictures
constexpr float arm = 120.0f;
constexpr float bar = 14.0f;

// One corner of the frame, an L with round ends and a soft shadow, its arms reaching in
// from the corner at (`sx`, `sy`) = (+-1, +-1) of the frame.
std::shared_ptr<engine::Sprite> CornerSprite(float sx, float sy) {
    constexpr int size = 80;  // drawn at half the canvas resolution, like the other shapes
    // Sprite pixels for one canvas unit. The sprite covers the arm plus the shadow's padding on
    // both sides, so lengths in canvas units are multiplied by this before use.
    constexpr float scale = static_cast<float>(size) / (arm + 2.0f * theme::shadowPad);
    const float half = 0.5f * bar * scale;
    const float pad = theme::shadowPad * scale;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4u);
    auto distance = [&](float x, float y) {
        // Distance to the two arms' centre lines, from the corner point along x and y.
        const float ax = std::clamp(x, 0.0f, static_cast<float>(size) - 2.0f * pad - half);
        const float ay = std::clamp(y, 0.0f, static_cast<float>(size) - 2.0f * pad - half);
        // The nearer arm counts, and taking off half the bar's width makes the result negative
        // inside the stroke and rounds its ends.
        return std::min(std::hypot(x - ax, y), std::hypot(x, y - ay)) - half;
    };
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Local coordinates with the corner point at the origin and the arms along +x, +y.
            const float fx = (sx < 0.0f ? static_cast<float>(px) : static_cast<float>(size - 1 - px)) + 0.5f - pad - half;
            const float fy = (sy < 0.0f ? static_cast<float>(py) : static_cast<float>(size - 1 - py)) + 0.5f - pad - half;
            // Fades over one pixel across the outline, which smooths the edge.
            const float face = std::clamp(0.5f - distance(fx, fy), 0.0f, 1.0f);
            // The offset changes sign with `sy` because `fy` is mirrored; that way the shadow
            // falls towards lower rows in all four sprites.
            const float shadowDistance = distance(fx, fy + (sy < 0.0f ? 2.0f : -2.0f) * scale);
            const float shade = 0.25f * std::clamp(1.0f - shadowDistance / (pad * 1.2f), 0.0f, 1.0f);
            const float alpha = face + shade * (1.0f - face);
            const auto i = (static_cast<std::size_t>(py) * size + static_cast<std::size_t>(px)) * 4u;
            // White face over black shadow, stored with straight alpha, so the grey is divided by
            // the alpha. A face of 0.5 over a shade of 0.25 gives alpha 0.625 and grey 0.8, stored
            // as 159 and 204. The test avoids 0 / 0 outside the shape.
            const auto grey = static_cast<std::uint8_t>(std::lround(255.0f * (alpha > 0.0f ? face / alpha : 0.0f)));
            rgba[i] = rgba[i + 1] = rgba[i + 2] = grey;
            rgba[i + 3] = static_cast<std::uint8_t>(std::lround(255.0f * alpha));
        }
    }
    auto texture = std::make_shared<engine::Texture>(size, size, engine::TextureFormat::rgba32, "GuideCorner");
    texture->SetRawData(rgba);
    // Keeps filtering from bringing in the opposite edge.
    texture->SetWrapMode(engine::TextureWrapMode::clamp);
    return engine::Sprite::FromTexture(texture);
}

void Corner(engine::Scene& scene, GameObject& frame, float sx, float sy) {
    const float side = arm + 2.0f * theme::shadowPad;
    // Moves the centre in by half an arm, to 340 by 240 from the frame's centre, so the padding
    // hangs outside the frame.
    const float x = sx * (frameWidth * 0.5f - arm * 0.5f);
    const float y = sy * (frameHeight * 0.5f - arm * 0.5f);
    engine::Image& corner = ImageObject(scene, frame, "GuideCorner", Centred(x, y, side, side), theme::white, false);
    corner.sprite = CornerSprite(sx, sy);
}

// A translucent ink strip with white words.
GameObject& Strip(engine::Scene& scene, GameObject& parent, const char* name, RectSpec rect, const char* words,
                  int fontSize) {
    engine::Image& strip = ImageObject(scene, parent, name, rect, theme::WithAlpha(theme::ink, 0.7f), false);
    strip.sprite = theme::RoundedSprite(rect.size.x, rect.size.y, rect.size.y * 0.5f, false);
    Label(scene, strip.object(), "Words", fullScreen, words, fontSize, theme::white);
    return strip.object();
}

}  // namespace

void BuildScanGuide(engine::Scene& scene, GameObject& scanCell) {
    GameObject& holder = UIObject(scene, scanCell, "ScanGuide", fullScreen);
    auto& guide = holder.AddBehaviour<app::ScanGuide>();
    // Hiding this child leaves the holder, and the behaviour on it, active.
    GameObject& guideCell = UIObject(scene, holder, "GuideCell", fullScreen);
    guide.guideCell = guideCell.handle();
    GameObject& frame = UIObject(scene, guideCell, "GuideFrame", Centred(0.0f, 60.0f, frameWidth, frameHeight));
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) Corner(scene, frame, sx, sy);
    }
    Strip(scene, guideCell, "GuideWords", Centred(0.0f, -380.0f, 900.0f, 112.0f),
          "Point the camera at a page of the brochure", theme::bodySize + 2);

    // Attached to `scanCell` rather than the guide, so it is shown and hidden independently, and
    // it starts hidden.
    GameObject& keys = Strip(scene, scanCell, "DemoKeys", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -100.0f}, {700.0f, 96.0f}},
                             "Demo camera: keys 1, 2, 3 show a page, 0 none", theme::captionSize - 2);
    keys.SetActive(false);
}

}  // namespace content
