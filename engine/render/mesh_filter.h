#pragma once
// Holds the mesh that a MeshRenderer on the same object draws.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public BehaviourOf<MeshFilter> {
public:
    // Shared with every copy of the object; edit a copy of it to change one object only.
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace engine
