#pragma once
// Holds the two weather stencils and the full-screen cover of one weather layer:
// the 2D overlay carries one, and so does the root of every 3D weather effect.

#include "engine/core/scene.h"

namespace app {

class ObjectLocator : public engine::BehaviourOf<ObjectLocator> {
public:
    engine::Ref<engine::GameObject> sunnyStencil;
    engine::Ref<engine::GameObject> dustStencil;
    engine::Ref<engine::GameObject> coverFull;

    static void Reflect(engine::TypeBuilder<ObjectLocator>& t);
};

}  // namespace app
