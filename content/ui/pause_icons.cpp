/*
 * Paints the pause button's two icons pixel by pixel. DrawPauseIcons hands PaintSprite a function
 * from a position to a colour; each function starts with the shared Disc and lays its ink symbol
 * over it, so both faces have the same outline.
 */
#include "content/ui/pause_icons.h"

#include "content/ui/soft_shapes.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

constexpr int iconSize = 128;
constexpr float centre = iconSize / 2.0f;
constexpr Color paper{0.97f, 0.96f, 0.94f, 0.95f};
constexpr Color ink{0.12f, 0.16f, 0.2f, 1.0f};

// The shadow goes down first: its radius is 2 larger and its centre 4 away, so it shows as a rim
// on one side.
Color Disc(float x, float y) {
    Color c{0.0f, 0.0f, 0.0f, 0.0f};
    c = Over(c, {ink.r, ink.g, ink.b, 0.15f}, EllipseCoverage(x, y, centre, centre - 3.0f, 60.0f, 60.0f));
    return Over(c, paper, EllipseCoverage(x, y, centre, centre + 1.0f, 58.0f, 58.0f));
}

}  // namespace

PauseIcons DrawPauseIcons() {
    PauseIcons icons;
    icons.pause = PaintSprite("icon_pause", iconSize, iconSize, [](float x, float y) {
        Color c = Disc(x, y);
        for (const float bar : {-14.0f, 14.0f}) {
            // Each bar is 16 wide, from 6 to 22 off the centre, with a gap of 12 between them.
            // Like the disc, they are centred on `centre` + 1.
            c = Over(c, ink, RoundedRectCoverage({x, y}, {centre + bar - 8.0f, centre - 24.0f},
                                                 {centre + bar + 8.0f, centre + 26.0f}, 4.0f));
        }
        return c;
    });
    icons.resume = PaintSprite("icon_resume", iconSize, iconSize, [](float x, float y) {
        const Color c = Disc(x, y);
        // Shifted right of the centre: a triangle's visual centre lies towards its base.
        return Over(c, ink,
                    TriangleCoverage({x, y}, {centre - 16.0f, centre - 27.0f}, {centre - 16.0f, centre + 29.0f},
                                     {centre + 28.0f, centre + 1.0f}));
    });
    return icons;
}

}  // namespace content
