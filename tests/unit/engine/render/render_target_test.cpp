#include "engine/render/render_target.h"

#include <gtest/gtest.h>

namespace engine {

TEST(RenderTarget, HoldsRgbaPixelsAndASupportedDepth) {
    const RenderTarget target(5, 4, 24);
    EXPECT_EQ(target.pixels().size(), 80u);
    EXPECT_EQ(target.depthBits(), 24);
    for (const auto& [asked, used] : {std::pair{0, 0}, {-3, 0}, {8, 16}, {24, 24}, {30, 32}, {64, 32}}) {
        EXPECT_EQ(RenderTarget(1, 1, asked).depthBits(), used) << asked;
    }
    EXPECT_EQ(RenderTarget(-1, 3).pixels().size(), 0u);
}

TEST(RenderTarget, ClearFillsEveryPixel) {
    RenderTarget target(3, 2);
    target.Clear({0.2f, 0.4f, 0.6f, 1.0f});
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(target.GetPixel(x, y), (Color{51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1.0f}));
        }
    }
    EXPECT_EQ(target.GetPixel(3, 0), (Color{0, 0, 0, 0}));

    // A backend's drawing between two clears to the same colour is still cleared away.
    target.mutablePixels()[4] = 9;
    target.Clear({0.2f, 0.4f, 0.6f, 1.0f});
    EXPECT_EQ(target.pixels()[4], 51);
    target.Clear({1, 1, 1, 1});
    EXPECT_EQ(target.GetPixel(2, 1), (Color{1, 1, 1, 1}));
}

}  // namespace engine
