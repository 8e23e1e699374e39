/*
 * Paints the narrator's three sprites from layered ellipses. For each pixel a function starts
 * fully transparent and lays colours over one another, so the order of the calls is the drawing
 * order and later shapes cover earlier ones. Mouth and hand are sprites of their own, so they can
 * move without repainting the body.
 */
#include "content/narrator/narrator_art.h"

#include "content/ui/soft_shapes.h"

namespace content {

namespace {

using engine::Color;

constexpr Color sky{0.31f, 0.66f, 0.88f, 1.0f};    // #4FA8E0
constexpr Color deepSky{0.12f, 0.37f, 0.55f, 1.0f};
constexpr Color belly{0.62f, 0.83f, 0.96f, 1.0f};
constexpr Color ink{0.12f, 0.16f, 0.2f, 1.0f};     // #1E2A33
constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color cheek{0.98f, 0.55f, 0.55f, 0.55f};
constexpr Color leaf{0.36f, 0.73f, 0.39f, 1.0f};  // #5DBB63

}  // namespace

NarratorArt DrawNarratorArt() {
    NarratorArt art;
    // y runs up from the bottom of the picture.
    art.body = PaintSprite("narrator_body", 240, 300, [](float x, float y) {
        Color c{0.0f, 0.0f, 0.0f, 0.0f};
        c = Over(c, {ink.r, ink.g, ink.b, 0.18f}, EllipseCoverage(x, y, 120, 16, 90, 12));  // contact shadow
        c = Over(c, deepSky, EllipseCoverage(x, y, 120, 128, 104, 112));                    // outline
        // Slightly smaller than the outline and set 4 higher, which leaves a rim 10 wide at the
        // bottom, 6 at the sides and 2 at the top.
        c = Over(c, sky, EllipseCoverage(x, y, 120, 132, 98, 106));
        c = Over(c, belly, EllipseCoverage(x, y, 120, 92, 62, 58));
        // A leaf on the head: the figure is the clean air of the brochure.
        c = Over(c, leaf, EllipseCoverage(x, y, 140, 252, 26, 12));
        // The stalk spans y = 230 to 254, bridging the body's top at 240 and the leaf.
        c = Over(c, deepSky, EllipseCoverage(x, y, 118, 242, 4, 12));
        for (const float eye : {84.0f, 156.0f}) {
            c = Over(c, white, EllipseCoverage(x, y, eye, 166, 20, 24));
            // The shift of 3 is added for both eyes rather than mirrored, so they look the same
            // way.
            c = Over(c, ink, EllipseCoverage(x, y, eye + 3, 162, 10, 13));
            c = Over(c, white, EllipseCoverage(x, y, eye + 7, 168, 3.5f, 3.5f));
        }
        for (const float side : {58.0f, 182.0f}) c = Over(c, cheek, EllipseCoverage(x, y, side, 128, 16, 9));
        return c;
    });
    art.mouth = PaintSprite("narrator_mouth", 80, 48, [](float x, float y) {
        Color c{0.0f, 0.0f, 0.0f, 0.0f};
        c = Over(c, ink, EllipseCoverage(x, y, 40, 24, 38, 22));
        // This spans y = 2 to 22, filling the lower half of the opening without crossing its edge.
        c = Over(c, {0.93f, 0.45f, 0.45f, 1.0f}, EllipseCoverage(x, y, 40, 12, 22, 10));
        return c;
    });
    art.hand = PaintSprite("narrator_hand", 64, 64, [](float x, float y) {
        Color c{0.0f, 0.0f, 0.0f, 0.0f};
        c = Over(c, deepSky, EllipseCoverage(x, y, 32, 32, 30, 30));
        c = Over(c, sky, EllipseCoverage(x, y, 32, 33, 25, 25));
        return c;
    });
    return art;
}

}  // namespace content
