#include "engine/render/png_codec.h"

#include <png.h>

#include <cstring>

namespace engine {

namespace {

// Larger images are refused before their pixels are allocated, so a forged header cannot
// exhaust memory.
constexpr std::uint64_t maxDecodedPixels = std::uint64_t{1} << 26;

std::string Failure(const char* what, const png_image& image) {
    std::string text = what;
    if (image.message[0] != '\0') text += std::string(": ") + image.message;
    return text;
}

}  // namespace

PngEncodeResult EncodePng(const Texture& texture) {
    PngEncodeResult result;
    if (texture.width() == 0 || texture.height() == 0) {
        result.error = "PNG encoding failed: the texture has no pixels";
        return result;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = texture.format() == TextureFormat::rgba32 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    const int channels = BytesPerPixel(texture.format());
    // A negative stride tells libpng that the buffer holds the bottom row first.
    const png_int_32 stride = -static_cast<png_int_32>(texture.width() * channels);
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    result.bytes.resize(size);
    if (png_image_write_to_memory(&image, result.bytes.data(), &size, 0, texture.rawData().data(), stride,
                                  nullptr) == 0) {
        result.bytes.clear();
        result.error = Failure("PNG encoding failed", image);
        return result;
    }
    result.bytes.resize(size);
    return result;
}

PngDecodeResult DecodePng(std::span<const std::uint8_t> bytes, std::string name) {
    PngDecodeResult result;
    if (bytes.empty()) {
        result.error = "PNG decoding failed: no data";
        return result;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        result.error = Failure("PNG decoding failed", image);
        png_image_free(&image);
        return result;
    }
    if (static_cast<std::uint64_t>(image.width) * image.height > maxDecodedPixels) {
        result.error = "PNG decoding failed: image of " + std::to_string(image.width) + "x" +
                       std::to_string(image.height) + " pixels is too large";
        png_image_free(&image);
        return result;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    auto texture = std::make_shared<Texture>(static_cast<int>(image.width), static_cast<int>(image.height),
                                             alpha ? TextureFormat::rgba32 : TextureFormat::rgb24, std::move(name));
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // finish_read releases libpng's state whether or not it succeeds.
    if (png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr) == 0) {
        result.error = Failure("PNG decoding failed", image);
        return result;
    }
    texture->SetRawData(pixels);
    result.texture = std::move(texture);
    return result;
}

}  // namespace engine
