/*
 * Fits a sprite into its UI rectangle, using the whole rectangle when either has no area.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/sprite_type.h"

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("preserveAspect", &Image::preserveAspect);
}

ScreenRect Image::drawnRect() const {
    const ScreenRect r = screenRect();
    if (!preserveAspect || !sprite) return r;
    const Vec2 spriteSize = sprite->size();
    const Vec2 size = r.size();
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return r;
    // The tighter axis decides: a 50 x 50 sprite in a 200 x 100 rectangle gets min(4, 2) = 2 and
    // is drawn 100 x 100.
    const float fit = std::min(size.x / spriteSize.x, size.y / spriteSize.y);
    const Vec2 drawn = spriteSize * fit;
    const Vec2 c = r.center();
    return {c - drawn * 0.5f, c + drawn * 0.5f};
}

}  // namespace engine
