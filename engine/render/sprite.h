#pragma once
// A named rectangle of a texture as the UI draws it, with its pivot and the number of
// texture pixels that make one world unit.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
public:
    // The rectangle is clipped to the texture; a pixels-per-unit of 0 or less becomes 1.
    // The pivot is a fraction of the rectangle, (0, 0) its lower left, (0.5, 0.5) its centre.
    Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot = Vec2{0.5f},
           float pixelsPerUnit = 100.0f);
    // A sprite showing the whole texture, named after it.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const PixelRect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // Width and height in world units.
    Vec2 size() const;
    // Texture coordinates of the rectangle: (u, v) of its lower left in xy, upper right in zw.
    Vec4 uvRect() const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    PixelRect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
