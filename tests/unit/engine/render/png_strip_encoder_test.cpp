#include "engine/render/png_strip_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/render/png_codec.h"

namespace engine {
namespace {

Texture Noise(int width, int height, TextureFormat format, unsigned seed) {
    Texture texture(width, height, format);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width * height * BytesPerPixel(format)));
    std::mt19937 random(seed);
    // Runs of a colour between noisy stretches, so both matching and literals are exercised.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = (i / 97) % 3 == 0 ? 40 : static_cast<std::uint8_t>(random());
    texture.SetRawData(bytes);
    return texture;
}

std::size_t CountChunks(const std::vector<std::uint8_t>& png, const std::string& type) {
    std::size_t count = 0;
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        if (std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8)) == type) ++count;
        at += 12 + length;
    }
    return count;
}

// libpng checks every chunk's CRC and the zlib stream's Adler-32, so a wrong join of the
// strips fails the decode; the pixels must come back exactly, rows in their order.
TEST(PngStripEncoder, DecodesWithLibpngToTheSamePixels) {
    struct Case {
        int width, height;
        TextureFormat format;
        unsigned threads;
    };
    const std::vector<Case> cases = {
        {1, 1, TextureFormat::rgb24, 4},      // one pixel, more threads than rows
        {7, 3, TextureFormat::rgba32, 8},     // odd sizes, more threads than rows
        {1081, 1, TextureFormat::rgb24, 3},   // a single row
        {33, 17, TextureFormat::rgb24, 4},    // rows not a multiple of the strips
        {64, 40, TextureFormat::rgba32, 1},   // one strip
        {800, 800, TextureFormat::rgb24, 3},  // more than one IDAT chunk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on " + std::to_string(c.threads));
        const Texture original = Noise(c.width, c.height, c.format, static_cast<unsigned>(c.width * 31 + c.height));
        const PngEncodeResult png = EncodePngInStrips(original, c.threads);
        ASSERT_EQ(png.error, "");
        const PngDecodeResult decoded = DecodePng(png.bytes);
        ASSERT_NE(decoded.texture, nullptr) << decoded.error;
        EXPECT_EQ(decoded.texture->width(), c.width);
        EXPECT_EQ(decoded.texture->height(), c.height);
        EXPECT_EQ(decoded.texture->format(), c.format);
        EXPECT_TRUE(std::equal(decoded.texture->rawData().begin(), decoded.texture->rawData().end(),
                               original.rawData().begin(), original.rawData().end()));
        if (c.width == 800) {
            EXPECT_GT(CountChunks(png.bytes, "IDAT"), 1u);
        }
    }
}

TEST(PngStripEncoder, AnEmptyTextureIsAnError) {
    const PngEncodeResult png = EncodePngInStrips(Texture(0, 4, TextureFormat::rgb24), 4);
    EXPECT_TRUE(png.bytes.empty());
    EXPECT_NE(png.error, "");
}

}  // namespace
}  // namespace engine
