/*
 * Looks the filter up on every call and returns a borrowed pointer, null without a filter or mesh,
 * which CollectDrawItems skips.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"

namespace engine {

const Mesh* MeshRenderer::drawnMesh() const {
    const MeshFilter* filter = object().GetBehaviour<MeshFilter>();
    return filter != nullptr ? filter->sharedMesh.get() : nullptr;
}

}  // namespace engine
