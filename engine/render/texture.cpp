/*
 * Stores pixels as tightly packed bytes, and can put off making them until a method needs them.
 * Methods that touch the bytes call MakePixels() first, because a deferred texture's buffer has no
 * bytes until then. The methods that change pixels also raise the revision, while making deferred
 * pixels does not. ReadPixels() copies a clipped block from a render target, and the end of the
 * code describes texture pointers to the type registry.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/render/color_bytes.h"
#include "engine/render/render_target.h"

namespace engine {

namespace {

// The size must be at least 1, which GetPixel ensures by returning early for an empty texture.
int WrapCoordinate(int value, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::clamp) return std::clamp(value, 0, size - 1);
    const int wrapped = value % size;
    // The remainder takes the sign of the value, so -1 in a width of 4 gives -1 and is moved to 3,
    // the last column.
    return wrapped < 0 ? wrapped + size : wrapped;
}

}  // namespace

int BytesPerPixel(TextureFormat format) { return format == TextureFormat::rgb24 ? 3 : 4; }

Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : name_(std::move(name)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      data_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                static_cast<std::size_t>(BytesPerPixel(format)),
            0) {}

// Leaves data_ empty and only stores the maker; the presence of deferred_ is what makes later
// accesses call it.
Texture::Texture(int width, int height, TextureFormat format, std::string name, PixelMaker make)
    : name_(std::move(name)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      deferred_(std::make_shared<DeferredPixels>()) {
    deferred_->make = std::move(make);
}

Texture::Texture(const Texture& other)
    : name_(other.name_),
      width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      wrapMode_(other.wrapMode_),
      filterMode_(other.filterMode_),
      data_(other.rawData()),
      revision_(other.revision_) {}

Texture& Texture::operator=(const Texture& other) {
    // Builds a full copy and moves it in, which also drops a maker this texture may still have
    // had.
    if (this != &other) *this = Texture(other);
    return *this;
}

void Texture::MakeDeferredPixels() const {
    // Other threads arriving here wait until the buffer is filled. If the maker throws, the flag
    // stays unset and the next access tries again.
    std::call_once(deferred_->made, [this] {
        data_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                     static_cast<std::size_t>(BytesPerPixel(format_)));
        // A failed maker may have written part of the picture, so the whole buffer is zeroed.
        if (!deferred_->make(data_)) std::fill(data_.begin(), data_.end(), std::uint8_t{0});
        deferred_->make = nullptr;  // lets go of what it decoded from
    });
}

std::size_t Texture::Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(BytesPerPixel(format_));
}

Color Texture::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    MakePixels();
    const std::size_t offset = Offset(WrapCoordinate(x, width_, wrapMode_), WrapCoordinate(y, height_, wrapMode_));
    const std::uint8_t alpha = format_ == TextureFormat::rgba32 ? data_[offset + 3] : std::uint8_t{255};
    return ColorFromBytes(data_[offset], data_[offset + 1], data_[offset + 2], alpha);
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    MakePixels();
    const auto rgba = ColorToBytes(color);
    // Copies 3 or 4 bytes by format; with 3, the trailing alpha byte is left out.
    std::memcpy(data_.data() + Offset(x, y), rgba.data(), static_cast<std::size_t>(BytesPerPixel(format_)));
    ++revision_;
}

void Texture::Fill(const Color& color) {
    MakePixels();
    const auto rgba = ColorToBytes(color);
    const auto step = static_cast<std::size_t>(BytesPerPixel(format_));
    for (std::size_t offset = 0; offset < data_.size(); offset += step) {
        std::memcpy(data_.data() + offset, rgba.data(), step);
    }
    ++revision_;
}

bool Texture::SetRawData(std::span<const std::uint8_t> bytes) {
    // Must come before the size check, since a deferred buffer still has size 0 and would refuse
    // correct data.
    MakePixels();
    if (bytes.size() != data_.size()) return false;
    std::copy(bytes.begin(), bytes.end(), data_.begin());
    ++revision_;
    return true;
}

bool Texture::ReadPixels(const RenderTarget& target, PixelRect source, int destX, int destY) {
    MakePixels();
    // Clip against the target first, then shift the destination by what was cut.
    int x0 = std::max(source.x, 0);
    int y0 = std::max(source.y, 0);
    int x1 = std::min(source.x + std::max(source.width, 0), target.width());
    int y1 = std::min(source.y + std::max(source.height, 0), target.height());
    // Adding the shift turns a target coordinate into a texture coordinate, so the texture's
    // borders can be applied to the same x0 to x1 range. Source x = -2, width 4, copied to destX 0
    // gives a shift of 2: target columns 0 and 1 land in columns 2 and 3, and the result is false
    // because 2 of 4 columns were copied.
    const int shiftX = destX - source.x;
    const int shiftY = destY - source.y;
    x0 = std::max(x0, -shiftX);
    y0 = std::max(y0, -shiftY);
    x1 = std::min(x1, width_ - shiftX);
    y1 = std::min(y1, height_ - shiftY);

    const std::size_t channels = static_cast<std::size_t>(BytesPerPixel(format_));
    const auto& pixels = target.pixels();
    long copied = 0;
    for (int y = y0; y < y1; ++y) {
        // With no columns left, the width below would be zero or negative, and a negative one
        // would turn into a huge byte count.
        if (x1 <= x0) break;
        const std::uint8_t* row = pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width()) +
                                                   static_cast<std::size_t>(x0)) * 4;
        std::uint8_t* out = data_.data() + Offset(x0 + shiftX, y + shiftY);
        if (channels == 4) {
            std::memcpy(out, row, static_cast<std::size_t>(x1 - x0) * 4);
        } else {
            // The target has 4 bytes per pixel and this texture 3, so the two pointers advance by
            // different steps.
            for (int x = x0; x < x1; ++x, row += 4, out += channels) std::memcpy(out, row, channels);
        }
        copied += x1 - x0;
    }
    if (copied > 0) ++revision_;
    // A negative size counts as cut off, while a zero size copies nothing and still returns true.
    return source.width >= 0 && source.height >= 0 &&
           copied == static_cast<long>(source.width) * static_cast<long>(source.height);
}

const TypeDesc& TypeInfo<std::shared_ptr<Texture>>::Get() {
    static const TypeDesc desc = detail::MakeScalarDesc(
        "Texture", TypeKind::string,
        [](const void* address) {
            const auto& texture = *static_cast<const std::shared_ptr<Texture>*>(address);
            return texture != nullptr ? Value(texture->name()) : Value();
        },
        [](void* address, const Value& value) -> std::string {
            // The returned text is the reason for refusing; an empty one means the pointer was
            // cleared.
            if (!value.IsNone()) return "a texture can only be cleared (none) through the registry, got " + value.ToString();
            static_cast<std::shared_ptr<Texture>*>(address)->reset();
            return {};
        });
    return desc;
}

}  // namespace engine
