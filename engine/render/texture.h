#pragma once
// Image texture held in memory: 8-bit RGB or RGBA pixels, bottom row first, with the
// sampling settings a renderer applies. Its pixels can be read back from a render target.
// A texture can also make its pixels when they are first used (a picture decoded only once it
// is drawn), so pictures a run never shows cost nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/type_of.h"
#include "engine/render/pixel_rect.h"

namespace engine {

class RenderTarget;

enum class TextureFormat { rgb24, rgba32 };
enum class TextureWrapMode { repeat, clamp };
enum class FilterMode { point, bilinear };

int BytesPerPixel(TextureFormat format);

class Texture {
public:
    // Negative sizes count as 0. New pixels are transparent black (black for RGB).
    Texture(int width, int height, TextureFormat format = TextureFormat::rgba32, std::string name = {});
    // Writes exactly width x height x channels bytes, bottom row first; false when it cannot.
    using PixelMaker = std::function<bool(std::span<std::uint8_t> pixels)>;
    // Pixels that `make` writes the first time any of them is read or changed, on the thread
    // that does so (once, whichever thread comes first); when it fails they stay transparent
    // black. Until then only the size and the format are known.
    Texture(int width, int height, TextureFormat format, std::string name, PixelMaker make);
    // A copy has the pixels made: it never shares a maker with its original.
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    Texture(Texture&&) = default;
    Texture& operator=(Texture&&) = default;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }

    // Coordinates outside the image wrap or clamp by the wrap mode; RGB pixels read with
    // alpha 1. An empty texture reads as transparent black.
    Color GetPixel(int x, int y) const;
    // Channels are clamped to [0, 1] and rounded to 8 bits; pixels outside are ignored.
    void SetPixel(int x, int y, const Color& color);
    void Fill(const Color& color);

    // Row-major channel bytes, row 0 at the bottom, no padding between rows.
    const std::vector<std::uint8_t>& rawData() const {
        MakePixels();
        return data_;
    }
    // Replaces every pixel; refused (false) unless the size is exactly width x height x channels.
    bool SetRawData(std::span<const std::uint8_t> bytes);

    // Copies `source` of the target's pixels to (destX, destY) of this texture, dropping alpha
    // for RGB. Whatever lies outside either image is skipped; returns false when that cut
    // anything off, so a caller can report a misplaced read.
    bool ReadPixels(const RenderTarget& target, PixelRect source, int destX, int destY);

    // Grows on every change of the pixels, so a GPU copy knows when to upload again.
    std::uint64_t revision() const { return revision_; }

private:
    std::size_t Offset(int x, int y) const;
    void MakePixels() const {
        if (deferred_) MakeDeferredPixels();
    }
    void MakeDeferredPixels() const;

    struct DeferredPixels {
        std::once_flag made;
        PixelMaker make;
    };

    std::string name_;
    int width_;
    int height_;
    TextureFormat format_;
    TextureWrapMode wrapMode_ = TextureWrapMode::repeat;
    FilterMode filterMode_ = FilterMode::bilinear;
    // Empty until a deferred texture's pixels are made.
    mutable std::vector<std::uint8_t> data_;
    std::uint64_t revision_ = 0;
    // Kept after the pixels are made (its maker let go): other threads may be testing it.
    std::shared_ptr<DeferredPixels> deferred_;
};

// Texture fields read as the texture's name (none when empty); through the registry they can
// only be cleared, since a name alone does not say which texture to load.
template <>
struct TypeInfo<std::shared_ptr<Texture>> {
    static const TypeDesc& Get();
};

}  // namespace engine
