#pragma once
// Merges placed meshes into one, the way authored low-poly models are put together from
// primitives: each part is transformed and lands in the submesh (material slot) it names.

#include <span>
#include <string>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct MeshPart {
    const Mesh* mesh = nullptr;  // skipped when empty
    Mat4 transform{1.0f};
    int subMesh = 0;  // every submesh of the part goes into this one
};

// Positions go through the transform, normals through its inverse transpose (renormalised);
// a mirroring transform has its triangles' winding reversed so front faces stay in front.
// Parts without normals or texture coordinates get zero ones, so the result stays consistent.
Mesh CombineMeshes(std::span<const MeshPart> parts, std::string name);

}  // namespace engine
