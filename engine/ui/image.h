#pragma once
// A UI image: a sprite (or, without one, a plain rectangle of its colour) filling its
// UI rectangle; with `preserveAspect` the sprite keeps its proportions, centred in the
// rectangle. It receives touches over its whole rectangle.

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public BehaviourOf<Image, Graphic> {
public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;

    static void Reflect(TypeBuilder<Image>& t);

    // Where the sprite is drawn: the rectangle itself, or the largest centred part of it
    // with the sprite's proportions.
    ScreenRect drawnRect() const;
};

}  // namespace engine
