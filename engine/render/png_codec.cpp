#include "engine/render/png_codec.h"

#include <libdeflate.h>
#include <png.h>

#include <cstring>

namespace engine {

namespace {

// Larger images are refused before their pixels are allocated, so a forged header cannot
// exhaust memory.
constexpr std::uint64_t maxDecodedPixels = std::uint64_t{1} << 26;

// libdeflate's level 2: close to level 6 in size on camera pictures at a fraction of the time.
constexpr int fastCompressionLevel = 2;

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data.
    const std::uint32_t crc = libdeflate_crc32(0, out.data() + typeAt, 4 + data.size());
    AppendBigEndian(out, crc);
}

std::string Failure(const char* what, const png_image& image) {
    std::string text = what;
    if (image.message[0] != '\0') text += std::string(": ") + image.message;
    return text;
}

}  // namespace

// Each row is filtered with "sub" (the difference to the pixel on its left), which suits
// camera pictures well, and the whole is deflated by libdeflate at a fast level: a
// 1080x1920 picture encodes in a few tens of milliseconds, against most of a second for
// libpng at its defaults.
PngEncodeResult EncodePng(const Texture& texture) {
    PngEncodeResult result;
    if (texture.width() == 0 || texture.height() == 0) {
        result.error = "PNG encoding failed: the texture has no pixels";
        return result;
    }
    const std::size_t w = static_cast<std::size_t>(texture.width());
    const std::size_t h = static_cast<std::size_t>(texture.height());
    const std::size_t channels = static_cast<std::size_t>(BytesPerPixel(texture.format()));
    const std::size_t rowBytes = w * channels;
    const std::span<const std::uint8_t> pixels = texture.rawData();

    std::vector<std::uint8_t> filtered((rowBytes + 1) * h);
    for (std::size_t y = 0; y < h; ++y) {
        // PNG stores the top row first, the texture the bottom row first.
        const std::uint8_t* src = pixels.data() + (h - 1 - y) * rowBytes;
        std::uint8_t* dst = filtered.data() + y * (rowBytes + 1);
        dst[0] = 1;  // filter type "sub"
        std::memcpy(dst + 1, src, channels);
        for (std::size_t i = channels; i < rowBytes; ++i)
            dst[1 + i] = static_cast<std::uint8_t>(src[i] - src[i - channels]);
    }

    libdeflate_compressor* compressor = libdeflate_alloc_compressor(fastCompressionLevel);
    if (compressor == nullptr) {
        result.error = "PNG encoding failed: out of memory for the compressor";
        return result;
    }
    std::vector<std::uint8_t> idat(libdeflate_zlib_compress_bound(compressor, filtered.size()));
    const std::size_t idatSize =
        libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), idat.data(), idat.size());
    libdeflate_free_compressor(compressor);
    if (idatSize == 0) {
        result.error = "PNG encoding failed: the pixels could not be compressed";
        return result;
    }
    idat.resize(idatSize);

    std::vector<std::uint8_t>& out = result.bytes;
    out.reserve(idatSize + 64);
    out.insert(out.end(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(w));
    AppendBigEndian(header, static_cast<std::uint32_t>(h));
    const std::uint8_t colourType = channels == 4 ? 6 : 2;  // RGBA or RGB
    header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits, deflate, adaptive filters, no interlace
    AppendChunk(out, "IHDR", header);
    AppendChunk(out, "IDAT", idat);
    AppendChunk(out, "IEND", {});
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
