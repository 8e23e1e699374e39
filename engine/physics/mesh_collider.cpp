/*
 * Filters a caller's triangles into a shared mesh and hands that out with the world scale as the
 * collider's geometry.
 */
#include "engine/physics/mesh_collider.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices) {
    auto mesh = std::make_shared<TriangleMesh>();
    // Integer division leaves out the tail: 7 indices give 2 triangles, with 1 reported below.
    const std::size_t triangles = indices.size() / 3;
    std::size_t dropped = 0;
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t* tri = &indices[3 * t];
        if (tri[0] >= positions.size() || tri[1] >= positions.size() || tri[2] >= positions.size()) {
            ++dropped;
            continue;
        }
        mesh->indices.insert(mesh->indices.end(), tri, tri + 3);
    }
    if (dropped > 0 || indices.size() % 3 != 0) {
        scene().log().Write("physics: MeshCollider on '" + object().name() + "': " + std::to_string(dropped) +
                            " triangles refer to missing vertices and " + std::to_string(indices.size() % 3) +
                            " indices do not make a whole triangle; they are left out of the collider");
    }
    // Moved only now, as the loop needs the size. The new TriangleMesh also makes the geometry
    // compare unequal, since shared_ptr compares addresses.
    mesh->positions = std::move(positions);
    mesh_ = std::move(mesh);
}

ColliderGeometry MeshCollider::Geometry(Vec3 worldScale) const {
    ColliderGeometry g;
    g.mesh = mesh_;
    g.meshScale = worldScale;
    return g;
}

}  // namespace engine
