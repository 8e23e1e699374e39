#pragma once
// How colour curves reach materials without the animation module knowing the
// renderers: the render module registers these two calls with the scene's
// AnimationSystem (see AnimationSystem::SetMaterialColourAccess).

#include <functional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class GameObject;

struct MaterialColourAccess {
    // The colour property (e.g. "_Color") of the renderer on `object`, from the
    // renderer's own material instance; false when the object has no renderer or
    // its material lacks the property.
    std::function<bool(GameObject& object, std::string_view property, Color& colour)> read;
    // Sets that colour on the renderer's own material instance(s).
    std::function<void(GameObject& object, std::string_view property, const Color& colour)> write;
};

}  // namespace engine
