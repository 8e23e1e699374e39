#include "engine/render/png_codec.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <optional>

#include "engine/platform/file_io.h"

namespace engine {

namespace {

// Larger images are refused before their pixels are allocated, so a forged header cannot
// exhaust memory.
constexpr std::uint64_t maxDecodedPixels = std::uint64_t{1} << 26;

// zlib's fastest level with run-length matching only, on rows filtered with "sub" (the
// difference to the pixel on the left), which suits camera pictures: a 1080x1920 picture
// encodes in a few tens of milliseconds, against most of a second at libpng's defaults, for
// a file about 6% larger.
constexpr int fastCompressionLevel = 1;

void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void RecordError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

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
    const auto w = static_cast<png_uint_32>(texture.width());
    const auto h = static_cast<png_uint_32>(texture.height());
    const std::size_t rowBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(BytesPerPixel(texture.format()));
    const std::uint8_t* pixels = texture.rawData().data();
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, RecordError, IgnoreWarning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        result.error = "PNG encoding failed: out of memory";
        return result;
    }
    // No object with a destructor is made between here and the end of the writing, so a
    // libpng error may jump back over it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        result.bytes.clear();
        result.error = "PNG encoding failed: " + error;
        return result;
    }
    result.bytes.reserve(rowBytes * h / 2);
    png_set_write_fn(png, &result.bytes, AppendToBytes, nullptr);
    png_set_IHDR(png, info, w, h, 8, texture.format() == TextureFormat::rgba32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, fastCompressionLevel);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_write_info(png, info);
    // PNG stores the top row first, the texture the bottom row first.
    for (png_uint_32 y = h; y-- > 0;) png_write_row(png, pixels + static_cast<std::size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return result;
}

namespace {

// What a PNG's header says, or why it cannot be decoded; `image` is left open on success.
struct PngHeader {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::rgb24;
    std::string error;
};

PngHeader ReadHeader(std::span<const std::uint8_t> bytes, png_image& image) {
    PngHeader header;
    if (bytes.empty()) {
        header.error = "PNG decoding failed: no data";
        return header;
    }
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        header.error = Failure("PNG decoding failed", image);
        png_image_free(&image);
        return header;
    }
    if (static_cast<std::uint64_t>(image.width) * image.height > maxDecodedPixels) {
        header.error = "PNG decoding failed: image of " + std::to_string(image.width) + "x" +
                       std::to_string(image.height) + " pixels is too large";
        png_image_free(&image);
        return header;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    header.width = static_cast<int>(image.width);
    header.height = static_cast<int>(image.height);
    header.format = alpha ? TextureFormat::rgba32 : TextureFormat::rgb24;
    return header;
}

// Decodes the pixels of an image whose header was read, bottom row first, into exactly
// PNG_IMAGE_SIZE bytes; finish_read releases libpng's state whether or not it succeeds.
bool ReadPixels(png_image& image, std::span<std::uint8_t> pixels) {
    if (pixels.size() != PNG_IMAGE_SIZE(image)) {
        png_image_free(&image);
        return false;
    }
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    return png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr) != 0;
}

// A whole file ends with its IEND chunk: a file cut short is told at once, without decoding.
bool EndsWithImageEnd(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return bytes.size() >= sizeof end && std::memcmp(bytes.data() + bytes.size() - sizeof end, end, sizeof end) == 0;
}

}  // namespace

PngDecodeResult DecodePng(std::span<const std::uint8_t> bytes, std::string name) {
    png_image image;
    PngHeader header = ReadHeader(bytes, image);
    if (!header.error.empty()) return {nullptr, std::move(header.error)};
    // Decoded straight into the texture's pixels, made at once.
    bool decoded = false;
    auto texture = std::make_shared<Texture>(header.width, header.height, header.format, std::move(name),
                                             [&](std::span<std::uint8_t> pixels) {
                                                 decoded = ReadPixels(image, pixels);
                                                 return decoded;
                                             });
    texture->rawData();
    if (!decoded) return {nullptr, Failure("PNG decoding failed", image)};
    return {std::move(texture), {}};
}

PngDecodeResult DecodePngWhenUsed(std::string file, std::string name) {
    auto kept = std::make_shared<const std::string>(std::move(file));
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(kept->data()), kept->size());
    png_image image;
    const PngHeader header = ReadHeader(bytes, image);
    if (!header.error.empty()) return {nullptr, header.error};
    png_image_free(&image);
    if (!EndsWithImageEnd(bytes)) return {nullptr, "PNG decoding failed: the file is cut short"};
    return {std::make_shared<Texture>(header.width, header.height, header.format, std::move(name),
                                      [kept, bytes](std::span<std::uint8_t> pixels) {
                                          png_image again;
                                          return ReadHeader(bytes, again).error.empty() && ReadPixels(again, pixels);
                                      }),
            {}};
}

PngDecodeResult LoadPngWhenUsed(const std::filesystem::path& path, std::string name, std::size_t maxBytes) {
    // The header lies in the first few hundred bytes of nearly every file; the whole file is
    // read now only when it does not.
    constexpr std::size_t headBytes = 4096;
    constexpr std::size_t tailBytes = 12;
    std::string error;
    int errorNumber = 0;
    const std::optional<FileEnds> ends = ReadFileEnds(path, headBytes, tailBytes, error, errorNumber, maxBytes);
    if (!ends) return {nullptr, error};
    const auto asBytes = [](const std::string& text) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    png_image image;
    const PngHeader header = ReadHeader(asBytes(ends->head), image);
    if (!header.error.empty() && ends->head.size() < ends->size) {
        std::optional<std::string> whole = ReadFileContents(path, error, errorNumber, maxBytes);
        if (!whole) return {nullptr, error};
        return DecodePngWhenUsed(std::move(*whole), std::move(name));
    }
    if (!header.error.empty()) return {nullptr, header.error};
    png_image_free(&image);
    if (!EndsWithImageEnd(asBytes(ends->tail))) return {nullptr, "PNG decoding failed: the file is cut short"};
    return {std::make_shared<Texture>(
                header.width, header.height, header.format, std::move(name),
                [path, maxBytes, header, asBytes](std::span<std::uint8_t> pixels) {
                    // A file gone, or another picture, by now shows transparent black.
                    std::string ignored;
                    int number = 0;
                    const std::optional<std::string> file = ReadFileContents(path, ignored, number, maxBytes);
                    if (!file) return false;
                    png_image again;
                    const PngHeader now = ReadHeader(asBytes(*file), again);
                    if (!now.error.empty()) return false;
                    if (now.width != header.width || now.height != header.height || now.format != header.format) {
                        png_image_free(&again);
                        return false;
                    }
                    return ReadPixels(again, pixels);
                }),
            {}};
}

}  // namespace engine
