/*
 * Puts a rotten texture on the material slots that have one and marks the vegetable as rotten, a
 * mark FieldScene reads in sunny weather.
 */
#include "app/scenes/field/vegi_textures.h"

#include "engine/render/mesh_renderer.h"

namespace app {

void VegiTextures::Reflect(engine::TypeBuilder<VegiTextures>& t) {
    t.Field("rottenTexture", &VegiTextures::rottenTexture);
    t.Field("isRotten", &VegiTextures::isRotten);
    t.Op("SwapToRotten", &VegiTextures::SwapToRotten);
}

void VegiTextures::SwapToRotten() {
    if (auto* renderer = object().GetBehaviour<engine::MeshRenderer>()) {
        const auto& materials = renderer->materials();
        for (std::size_t i = 0; i < materials.size() && i < rottenTexture.size(); ++i) {
            materials[i]->SetTexture(engine::mainTextureProperty, rottenTexture[i]);
        }
    }
    // Set even without a mesh renderer, so the mark does not depend on the swap.
    isRotten = true;
}

}  // namespace app
