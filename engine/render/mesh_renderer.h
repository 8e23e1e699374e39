#pragma once
// Draws the mesh of the MeshFilter on its object, one material per submesh.

#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public BehaviourOf<MeshRenderer, Renderer> {
public:
    const Mesh* drawnMesh() const override;
};

}  // namespace engine
