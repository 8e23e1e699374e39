#pragma once
// A UI raw image: a whole texture (or the part `uvRect` selects, as u, v of the lower
// left and width, height in texture coordinates) stretched over its UI rectangle; the
// screenshot compositor shows captured pictures this way.

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public BehaviourOf<RawImage, Graphic> {
public:
    std::shared_ptr<Texture> texture;
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    static void Reflect(TypeBuilder<RawImage>& t);
};

}  // namespace engine
