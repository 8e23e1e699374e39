#pragma once
// Putting low-poly models together from placed primitives, each part landing in the
// submesh (material slot) it names.

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_combine.h"
#include "engine/render/primitives.h"

namespace content {

inline engine::Mat4 At(engine::Vec3 position) { return glm::translate(engine::Mat4(1.0f), position); }

// Turned by Euler angles in degrees: y, then x, then z.
inline engine::Mat4 At(engine::Vec3 position, engine::Vec3 eulerDegrees) {
    engine::Mat4 m = At(position);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), engine::Vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), engine::Vec3(1, 0, 0));
    return glm::rotate(m, glm::radians(eulerDegrees.z), engine::Vec3(0, 0, 1));
}

// Keeps the primitive meshes alive while the parts that point at them are combined.
class Assembly {
public:
    Assembly& Add(engine::Mesh mesh, engine::Mat4 placement, int subMesh) {
        meshes_.push_back(std::make_unique<engine::Mesh>(std::move(mesh)));
        parts_.push_back({meshes_.back().get(), placement, subMesh});
        return *this;
    }
    Assembly& Box(engine::Vec3 size, engine::Vec3 centre, int subMesh) {
        return Add(engine::Primitives::Box(size), At(centre), subMesh);
    }
    std::shared_ptr<engine::Mesh> Build(const char* name) const {
        return std::make_shared<engine::Mesh>(engine::CombineMeshes(parts_, name));
    }

private:
    std::vector<std::unique_ptr<engine::Mesh>> meshes_;
    std::vector<engine::MeshPart> parts_;
};

}  // namespace content
