/*
 * Ties a pixel rectangle to a texture and converts it into world units and texture coordinates.
 * The constructor clips the rectangle once, and the later conversions rely on it lying inside the
 * texture.
 */
#include "engine/render/sprite.h"

#include <algorithm>

namespace engine {

namespace {

PixelRect ClipToTexture(PixelRect rect, const Texture* texture) {
    const int width = texture == nullptr ? 0 : texture->width();
    const int height = texture == nullptr ? 0 : texture->height();
    const int x0 = std::clamp(rect.x, 0, width);
    const int y0 = std::clamp(rect.y, 0, height);
    // The lower bound x0 keeps the width from going negative. On a texture 8 wide, x = -5 with
    // width 10 gives x0 = 0 and x1 = 5, so 5 columns remain. Without a texture everything
    // collapses to 0.
    const int x1 = std::clamp(rect.x + std::max(rect.width, 0), x0, width);
    const int y1 = std::clamp(rect.y + std::max(rect.height, 0), y0, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// The clip reads texture_, not the parameter that was moved from, so texture_ must stay declared
// before rect_.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(ClipToTexture(rect, texture_.get())),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    // Name and size are read before the pointer is moved into the new sprite.
    const std::string name = texture == nullptr ? std::string() : texture->name();
    const PixelRect rect = texture == nullptr ? PixelRect{} : PixelRect{0, 0, texture->width(), texture->height()};
    return std::make_shared<Sprite>(name, std::move(texture), rect, Vec2{0.5f}, pixelsPerUnit);
}

Vec2 Sprite::size() const {
    return Vec2{static_cast<float>(rect_.width), static_cast<float>(rect_.height)} / pixelsPerUnit_;
}

Vec4 Sprite::uvRect() const {
    // An empty texture would mean dividing by zero below.
    if (texture_ == nullptr || texture_->width() == 0 || texture_->height() == 0) return Vec4{0.0f};
    const auto w = static_cast<float>(texture_->width());
    const auto h = static_cast<float>(texture_->height());
    return {static_cast<float>(rect_.x) / w, static_cast<float>(rect_.y) / h,
            static_cast<float>(rect_.x + rect_.width) / w, static_cast<float>(rect_.y + rect_.height) / h};
}

}  // namespace engine
