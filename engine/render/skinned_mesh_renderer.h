#pragma once
// Renderer of a character's body. Its mesh is held by the renderer itself; the body moves
// with the transforms that its animator drives, so no per-vertex skinning is applied.

#include <memory>

#include "engine/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public BehaviourOf<SkinnedMeshRenderer, Renderer> {
public:
    std::shared_ptr<Mesh> sharedMesh;

    const Mesh* drawnMesh() const override { return sharedMesh.get(); }
};

}  // namespace engine
