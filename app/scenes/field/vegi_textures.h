#pragma once
// On a vegetable: swaps its textures for rotten ones, once and for good.

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/texture.h"

namespace app {

class VegiTextures : public engine::BehaviourOf<VegiTextures> {
public:
    // One per material slot of the vegetable's mesh renderer; extra ones are ignored,
    // slots without one keep their texture.
    std::vector<std::shared_ptr<engine::Texture>> rottenTexture;
    bool isRotten = false;

    static void Reflect(engine::TypeBuilder<VegiTextures>& t);

    void SwapToRotten();
};

}  // namespace app
