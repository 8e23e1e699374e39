#pragma once
// PNG encoding and decoding of textures in memory or from files (libpng; the encoder at
// fast settings).
// PNG stores the top row first, textures the bottom row first; both directions flip, so a
// round trip is exact.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

struct PngEncodeResult {
    std::vector<std::uint8_t> bytes;  // empty on failure
    std::string error;                // what failed, empty on success
};

struct PngDecodeResult {
    std::shared_ptr<Texture> texture;  // empty on failure
    std::string error;                 // what failed, empty on success
};

// 8-bit RGB or RGBA, matching the texture's format.
PngEncodeResult EncodePng(const Texture& texture);

// Files with alpha decode as RGBA32, all others (grey, palette, RGB) as RGB24; 16-bit
// channels are reduced to 8. Truncated, corrupt or oversized data gives an error, never a
// partial texture.
PngDecodeResult DecodePng(std::span<const std::uint8_t> bytes, std::string name = {});

// As DecodePng, but only the header is read now and the pixels are decoded when the texture's
// pixels are first used, so a picture that is never shown is never decoded. A bad header or
// a file cut short fails at once; image data damaged inside gives transparent black pixels.
// `file` is the file's contents as read (engine/platform/file_io.h), kept until then.
PngDecodeResult DecodePngWhenUsed(std::string file, std::string name = {});

// As DecodePngWhenUsed for the file at `path`, of at most `maxBytes`, of which only the
// header and the end are read now; the rest is read when the pixels are first used (a file
// gone or changed to another picture by then gives transparent black). Errors as
// ReadFileContents (engine/platform/file_io.h) gives them, or as DecodePngWhenUsed.
PngDecodeResult LoadPngWhenUsed(const std::filesystem::path& path, std::string name = {},
                                std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace engine
