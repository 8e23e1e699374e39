/*
 * Multiplies colour and tint channel by channel, so alpha 0.5 under a tint of 0.5 draws at 0.25,
 * and takes the screen rectangle from the object.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/ui_rect.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::displayedColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

ScreenRect Graphic::screenRect() const { return UIRect::ScreenRectOf(object()); }

}  // namespace engine
