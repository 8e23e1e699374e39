/*
 * Checks a texture's pixel storage: rounding to bytes, reads outside its bounds, pixels made on
 * demand, raw data and copies from a render target. Deferred textures use a maker that counts its
 * calls, which shows when the pixels come into being. The revision is compared before and after
 * calls to show whether they changed the contents.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/color_bytes.h"
#include "engine/render/render_target.h"

namespace engine {

TEST(Texture, PixelsRoundToEightBitsAndRgbReadsOpaque) {
    Texture rgba(3, 2, TextureFormat::rgba32);
    EXPECT_EQ(rgba.rawData().size(), 24u);
    EXPECT_EQ(rgba.GetPixel(0, 0), (Color{0, 0, 0, 0}));
    rgba.SetPixel(2, 1, {1.0f, 0.5f, -3.0f, 2.0f});
    // Values are clamped to 0..1 and then rounded: 0.5 * 255 = 127.5 becomes 128, -3 becomes 0 and
    // 2 becomes 255.
    EXPECT_EQ(rgba.GetPixel(2, 1), (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    const auto& raw = rgba.rawData();
    // Pixel (2, 1) starts at byte (1 * 3 + 2) * 4 = 20, the last four of the 24.
    EXPECT_EQ(std::vector<std::uint8_t>(raw.begin() + 20, raw.end()), (std::vector<std::uint8_t>{255, 128, 0, 255}));

    Texture rgb(2, 2, TextureFormat::rgb24);
    EXPECT_EQ(rgb.rawData().size(), 12u);
    rgb.SetPixel(1, 0, {0.2f, 0.4f, 0.6f, 0.0f});
    // With three bytes per pixel the written alpha of 0 has nowhere to go and reads back as 1.
    EXPECT_EQ(rgb.GetPixel(1, 0), (Color{51.0f / 255.0f, 102.0f / 255.0f, 153.0f / 255.0f, 1.0f}));
}

TEST(Texture, CoordinatesOutsideWrapOrClamp) {
    Texture texture(2, 1, TextureFormat::rgb24);
    texture.SetPixel(0, 0, {1, 0, 0, 1});
    texture.SetPixel(1, 0, {0, 1, 0, 1});
    texture.SetPixel(5, 0, {0, 0, 1, 1});  // outside: ignored
    const Color red{1, 0, 0, 1};
    const Color green{0, 1, 0, 1};
    // The mode before any change is repeat: x = 2 wraps to 0, and x = -1 wraps to 1, while y = 3
    // wraps to the only row.
    EXPECT_EQ(texture.GetPixel(2, 0), red);
    EXPECT_EQ(texture.GetPixel(-1, 3), green);
    texture.SetWrapMode(TextureWrapMode::clamp);
    // Clamping takes x = 2 to the last column and x = -1 to the first.
    EXPECT_EQ(texture.GetPixel(2, 0), green);
    EXPECT_EQ(texture.GetPixel(-1, -4), red);

    // A negative height is taken as 0, and reading such a texture gives transparent black, as
    // there is no pixel to wrap to.
    const Texture empty(0, -5);
    EXPECT_EQ(empty.height(), 0);
    EXPECT_EQ(empty.GetPixel(0, 0), (Color{0, 0, 0, 0}));
}

// Writes the pixel count into every byte, and counts its calls.
Texture::PixelMaker CountingMaker(int& calls, bool succeeds = true) {
    // The counter is captured by reference, so it must outlive any texture that may still call the
    // maker.
    return [&calls, succeeds](std::span<std::uint8_t> pixels) {
        ++calls;
        // The count is cut to one byte, so it reads back as itself only for buffers under 256
        // bytes.
        std::fill(pixels.begin(), pixels.end(), static_cast<std::uint8_t>(pixels.size()));
        return succeeds;
    };
}

TEST(Texture, DeferredPixelsAreMadeOnceAtTheirFirstUse) {
    int calls = 0;
    Texture texture(2, 3, TextureFormat::rgb24, "later", CountingMaker(calls));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 3);
    texture.SetWrapMode(TextureWrapMode::clamp);
    // Neither the size nor the wrap mode needs the pixels, so the maker has not run yet.
    EXPECT_EQ(calls, 0);
    // A change comes after the made pixels, never before them.
    texture.SetPixel(1, 2, {1, 1, 1, 1});
    EXPECT_EQ(calls, 1);
    // 2 * 3 pixels of 3 bytes make 18 bytes, each holding 18. This pixel shows that the maker's
    // output survived the later write.
    EXPECT_EQ(texture.GetPixel(0, 0), ColorFromBytes(18, 18, 18, 255));
    EXPECT_EQ(texture.GetPixel(1, 2), (Color{1, 1, 1, 1}));
    EXPECT_EQ(texture.rawData().size(), 18u);
    EXPECT_EQ(calls, 1);
}

TEST(Texture, DeferredPixelsThatCannotBeMadeStayTransparentBlack) {
    int calls = 0;
    const Texture texture(2, 2, TextureFormat::rgba32, "broken", CountingMaker(calls, false));
    // The maker fills the buffer with 16 before it reports failure; what it wrote is thrown away.
    EXPECT_EQ(texture.rawData(), std::vector<std::uint8_t>(16, 0));
}

TEST(Texture, ACopyOfADeferredTextureHasItsPixels) {
    int calls = 0;
    const Texture original(1, 1, TextureFormat::rgba32, "later", CountingMaker(calls));
    Texture copy = original;
    // Copying counts as a first use: the pixels are made once, and both textures then read them
    // without another call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(copy.rawData(), std::vector<std::uint8_t>(4, 4));
    copy.SetPixel(0, 0, {0, 0, 0, 0});
    // The copy owns its bytes, so changing it leaves the original alone.
    EXPECT_EQ(original.rawData(), std::vector<std::uint8_t>(4, 4));
    EXPECT_EQ(calls, 1);
}

TEST(Texture, RawDataMustMatchTheSize) {
    Texture texture(1, 2, TextureFormat::rgb24);
    const std::uint64_t before = texture.revision();
    // A 1 by 2 rgb24 texture takes exactly 6 bytes. A refused call leaves the revision as it was,
    // so whoever compares revisions sees no change.
    EXPECT_FALSE(texture.SetRawData(std::vector<std::uint8_t>(5, 1)));
    EXPECT_EQ(texture.revision(), before);
    EXPECT_TRUE(texture.SetRawData(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_GT(texture.revision(), before);
    // The second row starts at byte 3, which holds 4, 5 and 6.
    EXPECT_EQ(texture.GetPixel(0, 1), (Color{4 / 255.0f, 5 / 255.0f, 6 / 255.0f, 1}));
}

class ReadPixelsTest : public testing::Test {
protected:
    // Each target pixel encodes its own coordinates, so a copy shows where it came from.
    ReadPixelsTest() : target(4, 3) {
        auto& pixels = target.mutablePixels();
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const auto offset = static_cast<std::size_t>((y * 4 + x) * 4);
                pixels[offset] = static_cast<std::uint8_t>(x);
                pixels[offset + 1] = static_cast<std::uint8_t>(y);
                pixels[offset + 2] = 7;
                pixels[offset + 3] = 9;
            }
        }
    }
    // The colour expected for target pixel (x, y). Alpha is passed in because it depends on the
    // receiving format: 9 is kept by rgba32, while rgb24 reads as 255.
    static Color Source(int x, int y, std::uint8_t alpha) {
        return {static_cast<float>(x) / 255.0f, static_cast<float>(y) / 255.0f, 7 / 255.0f,
                static_cast<float>(alpha) / 255.0f};
    }

    RenderTarget target;
};

TEST_F(ReadPixelsTest, CopiesTheWholeTargetIntoAnRgbTexture) {
    Texture texture(4, 3, TextureFormat::rgb24);
    EXPECT_TRUE(texture.ReadPixels(target, {0, 0, 4, 3}, 0, 0));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(texture.GetPixel(x, y), Source(x, y, 255));
    }
}

TEST_F(ReadPixelsTest, CopiesARectangleToAnOffsetAndClipsTheRest) {
    Texture texture(3, 3, TextureFormat::rgba32);
    // Target pixel (2, 1) lands on (1, 0) and (3, 2) on (2, 1); the rest of the texture keeps its
    // old contents.
    EXPECT_TRUE(texture.ReadPixels(target, {2, 1, 2, 2}, 1, 0));
    EXPECT_EQ(texture.GetPixel(1, 0), Source(2, 1, 9));
    EXPECT_EQ(texture.GetPixel(2, 1), Source(3, 2, 9));
    EXPECT_EQ(texture.GetPixel(0, 0), (Color{0, 0, 0, 0}));

    // Hangs over the target's right edge and the texture's top edge: the overlap is copied.
    Texture clipped(3, 3, TextureFormat::rgba32);
    // Of columns 3 to 5 only column 3 exists, and rows 0 to 2 shift to 1 to 3, of which 1 and 2
    // fit. False means the copy was not complete, not that nothing was copied.
    EXPECT_FALSE(clipped.ReadPixels(target, {3, 0, 3, 3}, 0, 1));
    EXPECT_EQ(clipped.GetPixel(0, 1), Source(3, 0, 9));
    EXPECT_EQ(clipped.GetPixel(0, 2), Source(3, 1, 9));
    EXPECT_EQ(clipped.GetPixel(1, 1), (Color{0, 0, 0, 0}));

    Texture untouched(3, 3, TextureFormat::rgba32);
    const std::uint64_t before = untouched.revision();
    EXPECT_FALSE(untouched.ReadPixels(target, {-10, -10, 2, 2}, 0, 0));
    EXPECT_FALSE(untouched.ReadPixels(target, {0, 0, -2, 2}, 0, 0));
    // With no overlap, or a negative width, nothing is written and the revision stays.
    EXPECT_EQ(untouched.revision(), before);
}

}  // namespace engine
