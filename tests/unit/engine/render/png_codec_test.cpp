/*
 * Exercises PNG encoding and three ways of decoding: at once from memory, from memory when the
 * pixels are first used, and from a file when they are used. Noise textures are encoded, then the
 * bytes are decoded intact, cut, damaged or padded with extra chunks. The deferred decoders report
 * header, length and size problems at the call. Problems found later, when rawData() needs the
 * pixels, show up as transparent black, because by then the caller already holds a texture. libpng
 * and zlib are used directly to build or read files independently of the codec.
 */
#include "engine/render/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace engine {

namespace {

// The seed comes from the size, so a test gets the same bytes on each run: 37x21 seeds with 37 *
// 31 + 21 = 1168. The buffer length is taken from the texture itself, so it fits either format.
std::shared_ptr<Texture> NoiseTexture(int width, int height, TextureFormat format) {
    auto texture = std::make_shared<Texture>(width, height, format);
    std::mt19937 random(static_cast<unsigned>(width * 31 + height));
    std::vector<std::uint8_t> bytes(texture->rawData().size());
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random() & 0xFFu);
    texture->SetRawData(bytes);
    return texture;
}

std::vector<std::uint8_t> Encoded(const Texture& texture) {
    PngEncodeResult result = EncodePng(texture);
    EXPECT_TRUE(result.error.empty()) << result.error;
    // Returning a member of a local would copy it, so the move is spelled out.
    return std::move(result.bytes);
}

// Writes the most significant byte first, as PNG requires: 20000 is 0x4E20 and becomes 00 00 4E
// 20.
void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Lays out a chunk as length, type, data and CRC. The length counts only the data, while the CRC
// covers type and data, so start is taken after the length is written. The type must have at least
// four characters, since exactly four are copied.
void AppendChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    AppendBigEndian(png, static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// A well-formed PNG announcing a size whose pixels nobody should allocate.
std::vector<std::uint8_t> HugeEmptyPng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    // Eight bits per channel, colour type 6 (RGBA), the standard compression and filter methods,
    // and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", {});
    AppendChunk(png, "IEND", {});
    return png;
}

}  // namespace

// Decoding at once and decoding when used give the same textures.
TEST(PngCodec, RoundTripIsExactForBothFormats) {
    for (const bool whenUsed : {false, true}) {
        for (const TextureFormat format : {TextureFormat::rgb24, TextureFormat::rgba32}) {
            SCOPED_TRACE(whenUsed ? "decoded when used" : "decoded at once");
            const auto original = NoiseTexture(37, 21, format);
            const std::vector<std::uint8_t> png = Encoded(*original);
            const PngDecodeResult decoded =
                whenUsed ? DecodePngWhenUsed(std::string(png.begin(), png.end()), "noise") : DecodePng(png, "noise");
            // Stops here on failure, since the lines below dereference the texture.
            ASSERT_TRUE(decoded.texture) << decoded.error;
            EXPECT_EQ(decoded.texture->name(), "noise");
            EXPECT_EQ(decoded.texture->format(), format);
            EXPECT_EQ(decoded.texture->width(), 37);
            EXPECT_EQ(decoded.texture->height(), 21);
            EXPECT_EQ(decoded.texture->rawData(), original->rawData());
        }
    }
}

TEST(PngCodec, FileStoresTheTopRowFirst) {
    Texture texture(1, 2, TextureFormat::rgb24);
    // Red goes to y 0 and blue to y 1. Texture rows count upwards from the bottom, so blue must
    // come first in the file.
    texture.SetPixel(0, 0, {1, 0, 0, 1});
    texture.SetPixel(0, 1, {0, 0, 1, 1});
    const auto png = Encoded(texture);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png_sig_cmp(png.data(), 0, 8), 0);

    // libpng's simplified API requires the struct to be zeroed and the version set before reading
    // begins.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_memory(&image, png.data(), png.size()), 0);
    // The output format must be chosen before the buffer is sized, because PNG_IMAGE_SIZE depends
    // on it: 1 x 2 pixels of 3 bytes give 6.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rows(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr), 0);
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{0, 0, 255, 255, 0, 0}));
}

TEST(PngCodec, GreyImagesDecodeAsRgb) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_GRAY;
    const std::uint8_t grey[] = {10, 200};
    // This is only an upper bound. The write call replaces size with the number of bytes really
    // written, and the buffer is then trimmed to it.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> png(size);
    ASSERT_NE(png_image_write_to_memory(&image, png.data(), &size, 0, grey, 0, nullptr), 0);
    png.resize(size);

    const PngDecodeResult decoded = DecodePng(png);
    ASSERT_TRUE(decoded.texture) << decoded.error;
    EXPECT_EQ(decoded.texture->format(), TextureFormat::rgb24);
    EXPECT_EQ(decoded.texture->rawData(), (std::vector<std::uint8_t>{10, 10, 10, 200, 200, 200}));
}

TEST(PngCodec, BadDataGivesAnErrorAndNoTexture) {
    const auto valid = Encoded(*NoiseTexture(16, 16, TextureFormat::rgba32));
    std::vector<std::vector<std::uint8_t>> inputs;
    // Empty input must also give an error instead of being read.
    inputs.emplace_back();
    // The cuts fall inside the 8-byte signature, right after it, after the header chunk (8 + 25 =
    // 33), halfway through, and 20 bytes from the end, which removes the 12-byte end chunk and
    // part of the chunk before it.
    for (const std::size_t length : {std::size_t{4}, std::size_t{8}, std::size_t{33}, valid.size() / 2, valid.size() - 20}) {
        inputs.emplace_back(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
    }
    std::vector<std::uint8_t> garbage(500);
    std::mt19937 random(7);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(random() & 0xFFu);
    inputs.push_back(garbage);
    std::vector<std::uint8_t> signedGarbage = garbage;
    // With a real signature in front, the noise gets past the signature check and must be refused
    // by the chunk parsing.
    std::copy(valid.begin(), valid.begin() + 8, signedGarbage.begin());
    inputs.push_back(signedGarbage);
    std::vector<std::uint8_t> flipped = valid;
    flipped[valid.size() / 2] ^= 0x40;  // inside the image data: its checksum no longer matches
    inputs.push_back(flipped);

    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const PngDecodeResult decoded = DecodePng(inputs[i]);
        EXPECT_EQ(decoded.texture, nullptr) << "input " << i;
        EXPECT_NE(decoded.error.find("PNG decoding failed"), std::string::npos) << "input " << i << ": " << decoded.error;
    }
}

TEST(PngCodec, RefusesImagesTooLargeToAllocate) {
    // At four bytes a pixel this would need 1.6 billion bytes, so the refusal has to come from the
    // announced size.
    const PngDecodeResult decoded = DecodePng(HugeEmptyPng(20000, 20000));
    EXPECT_EQ(decoded.texture, nullptr);
    EXPECT_NE(decoded.error.find("too large"), std::string::npos) << decoded.error;
}

TEST(PngCodec, EmptyTexturesCannotBeEncoded) {
    const PngEncodeResult result = EncodePng(Texture(0, 4));
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_FALSE(result.error.empty());
}

TEST(PngCodecWhenUsed, ABadHeaderOrAFileCutShortFailsAtOnce) {
    const auto valid = Encoded(*NoiseTexture(16, 16, TextureFormat::rgba32));
    std::vector<std::vector<std::uint8_t>> inputs{{}, HugeEmptyPng(20000, 20000)};
    // Even one missing byte at the end must be noticed at the call, without waiting for the
    // pixels.
    for (const std::size_t length : {std::size_t{8}, std::size_t{33}, valid.size() / 2, valid.size() - 1}) {
        inputs.emplace_back(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
    }
    std::vector<std::uint8_t> badHeader = valid;
    // Byte 20 follows 8 signature, 4 length, 4 type and 4 width bytes.
    badHeader[20] ^= 0x40;  // the header's height: its checksum no longer matches
    inputs.push_back(badHeader);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const PngDecodeResult decoded = DecodePngWhenUsed(std::string(inputs[i].begin(), inputs[i].end()));
        EXPECT_EQ(decoded.texture, nullptr) << "input " << i;
        EXPECT_NE(decoded.error.find("PNG decoding failed"), std::string::npos) << "input " << i << ": " << decoded.error;
    }
}

TEST(PngCodecWhenUsed, DamagedImageDataGivesTransparentBlackPixels) {
    // The header and the file's length are intact, so the call succeeds and the damage surfaces
    // only when rawData() decodes.
    std::vector<std::uint8_t> damaged = Encoded(*NoiseTexture(16, 16, TextureFormat::rgba32));
    damaged[damaged.size() / 2] ^= 0x40;  // inside the image data
    const PngDecodeResult decoded = DecodePngWhenUsed(std::string(damaged.begin(), damaged.end()));
    ASSERT_TRUE(decoded.texture) << decoded.error;
    EXPECT_EQ(decoded.texture->rawData(), std::vector<std::uint8_t>(16u * 16u * 4u, 0));
}

TEST(PngCodecFromFile, TheHeaderIsCheckedAtOnceAndThePixelsReadWhenUsed) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelvaro_png_file_test";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // path is returned. Writing to an existing name replaces its content, which the swapped file
    // below relies on.
    const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return folder / name;
    };
    const auto texture = NoiseTexture(64, 64, TextureFormat::rgba32);
    const std::vector<std::uint8_t> valid = Encoded(*texture);
    // The same with a large text chunk between the header and the image data.
    std::vector<std::uint8_t> late(valid.begin(), valid.begin() + 33);
    // The chunk moves the image data 6012 bytes further back, so the loader cannot assume that it
    // follows the header directly.
    AppendChunk(late, "tEXt", std::vector<std::uint8_t>(6000, 'x'));
    late.insert(late.end(), valid.begin() + 33, valid.end());
    for (const auto& [name, bytes] : {std::pair{"plain.png", valid}, std::pair{"late.png", late}}) {
        const PngDecodeResult loaded = LoadPngWhenUsed(write(name, bytes), "noise");
        ASSERT_TRUE(loaded.texture) << name << ": " << loaded.error;
        EXPECT_EQ(loaded.texture->name(), "noise");
        EXPECT_EQ(loaded.texture->rawData(), texture->rawData()) << name;
    }

    // One file that must be refused: maxBytes is the size limit given to the loader, and says is a
    // fragment its error must contain.
    struct Refused {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t maxBytes;
        const char* says;
    };
    std::vector<std::uint8_t> badHeader = valid;
    badHeader[20] ^= 0x40;
    const Refused refused[] = {
        {"cut.png", std::vector<std::uint8_t>(valid.begin(), valid.end() - 1), valid.size(), "cut short"},
        {"bad.png", badHeader, valid.size(), "PNG decoding failed"},
        {"big.png", valid, valid.size() - 1, "is larger than"},
    };
    for (const Refused& r : refused) {
        // The first two files are within their limit and fail on content. The third is intact but
        // one byte over its limit.
        const PngDecodeResult loaded = LoadPngWhenUsed(write(r.name, r.bytes), {}, r.maxBytes);
        EXPECT_EQ(loaded.texture, nullptr) << r.name;
        EXPECT_NE(loaded.error.find(r.says), std::string::npos) << r.name << ": " << loaded.error;
    }
    EXPECT_NE(LoadPngWhenUsed(folder / "absent.png").error.find("cannot open"), std::string::npos);

    // A file gone, or another picture, by the time the pixels are used gives transparent black.
    const PngDecodeResult gone = LoadPngWhenUsed(write("gone.png", valid));
    const PngDecodeResult swapped = LoadPngWhenUsed(write("swapped.png", valid));
    ASSERT_TRUE(gone.texture && swapped.texture);
    // Neither texture has had its pixels read yet, so both still depend on their files at this
    // point.
    std::filesystem::remove(folder / "gone.png");
    // The replacement is a valid PNG, but 32 pixels wide instead of 64. The texture keeps the size
    // it was created with and reads as 64 * 64 * 4 zero bytes.
    write("swapped.png", Encoded(*NoiseTexture(32, 64, TextureFormat::rgba32)));
    EXPECT_EQ(gone.texture->rawData(), std::vector<std::uint8_t>(64u * 64u * 4u, 0));
    EXPECT_EQ(swapped.texture->rawData(), std::vector<std::uint8_t>(64u * 64u * 4u, 0));
    std::filesystem::remove_all(folder);
}

}  // namespace engine
