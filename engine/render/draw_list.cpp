/*
 * Asks the scene for its renderers and turns those that pass the filters into flat items. The
 * matrix is copied, but renderer, mesh and material list are borrowed by pointer, so a list must
 * be used before they change or go away.
 */
#include "engine/render/draw_list.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

std::vector<DrawItem> CollectDrawItems(const Camera& camera) {
    std::vector<DrawItem> items;
    for (Renderer* renderer : camera.scene().FindAll<Renderer>()) {
        if (!renderer->enabled() || !camera.DrawsLayer(renderer->object().layer())) continue;
        const Mesh* mesh = renderer->drawnMesh();
        if (mesh == nullptr || renderer->sharedMaterials().empty()) continue;
        items.push_back({renderer, mesh, renderer->object().transform().localToWorldMatrix(),
                         &renderer->sharedMaterials()});
    }
    return items;
}

}  // namespace engine
