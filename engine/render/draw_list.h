#pragma once
// What a camera draws: the enabled renderers on active objects of its culling mask's layers
// that have a mesh, with their world placement, in hierarchy order.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Camera;
class Renderer;

struct DrawItem {
    const Renderer* renderer;
    const Mesh* mesh;
    Mat4 localToWorld;
    // Submesh i draws with material i; submeshes beyond the list use its last material.
    const std::vector<std::shared_ptr<Material>>* materials;
};

std::vector<DrawItem> CollectDrawItems(const Camera& camera);

}  // namespace engine
