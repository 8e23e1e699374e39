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

TEST(RenderTarget, PixelBufferIsMadeOnlyWhenPixelsAreReadOrDrawn) {
    // A display-sized target that is only cleared, as every headless frame does, holds no
    // buffer (a 16384 square one would be a gigabyte), yet reads back its colour.
    RenderTarget screen(16384, 16384);
    screen.Clear({0.2f, 0.4f, 0.6f, 1.0f});
    screen.Clear({1, 1, 1, 1});
    EXPECT_FALSE(screen.holdsPixelBuffer());
    EXPECT_EQ(screen.GetPixel(16383, 16383), (Color{1, 1, 1, 1}));
    EXPECT_EQ(RenderTarget(2, 2).GetPixel(1, 1), (Color{0, 0, 0, 0}));

    // Read back, the buffer holds the last clear's colour.
    RenderTarget small(2, 1);
    small.Clear({1, 0, 0, 1});
    ASSERT_EQ(small.pixels().size(), 8u);
    EXPECT_TRUE(small.holdsPixelBuffer());
    EXPECT_EQ(small.pixels()[4], 255);
    EXPECT_EQ(small.pixels()[5], 0);
    EXPECT_EQ(small.pixels()[7], 255);
}

}  // namespace engine
