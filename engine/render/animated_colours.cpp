/*
 * Hands the animation system two functions that reach a named colour through an object's renderer.
 * Reading takes the first material and returns false, leaving `colour` untouched, when there is no
 * renderer, material or such colour.
 */
#include "engine/render/animated_colours.h"

#include "engine/anim/animation_system.h"
#include "engine/render/renderer.h"

namespace engine {

void ConnectAnimatedColours(Scene& scene) {
    MaterialColourAccess access;
    access.read = [](GameObject& object, std::string_view property, Color& colour) {
        Renderer* renderer = object.GetBehaviour<Renderer>();
        if (renderer == nullptr || renderer->materials().empty()) return false;
        const auto& first = renderer->materials().front();
        if (!first->HasColor(property)) return false;
        colour = first->GetColor(property);
        return true;
    };
    access.write = [](GameObject& object, std::string_view property, const Color& colour) {
        Renderer* renderer = object.GetBehaviour<Renderer>();
        if (renderer == nullptr) return;
        // Writing goes to every material, although reading samples only the first.
        for (const auto& material : renderer->materials()) material->SetColor(property, colour);
    };
    scene.Service<AnimationSystem>().SetMaterialColourAccess(std::move(access));
}

}  // namespace engine
