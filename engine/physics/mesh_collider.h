#pragma once
// A static triangle-mesh collider (the ground of a diorama, say), built from plain
// positions and indices so it depends on no render mesh. It never moves with a
// Rigidbody: on a body's object it stays a separate static shape that follows the
// transform. Rays hit its triangles from either side.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public BehaviourOf<MeshCollider, Collider> {
public:
    // Positions in the object's local space, three indices per triangle. Triangles
    // that refer to missing vertices are left out, with a log line.
    void SetMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices);

    // The mesh in use; empty until SetMesh (an empty mesh collides with nothing).
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }

    ColliderGeometry Geometry(Vec3 worldScale) const override;

private:
    std::shared_ptr<const TriangleMesh> mesh_;  // shared by template copies
};

}  // namespace engine
