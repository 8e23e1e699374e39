#pragma once
// How a skinned mesh follows its bones. Each vertex is bound to up to four bones with
// weights: one bone with weight 1 moves the vertex rigidly with that bone, several blend
// their movements (a knee or a waist that bends smoothly). A bone's bind pose is the
// matrix that takes mesh coordinates into the bone's own space as the mesh was modelled.
//
//   auto skin = std::make_shared<SkinData>();
//   skin->bindPoses = {glm::inverse(hipsAtRest), glm::inverse(kneeAtRest)};
//   skin->weights.assign(mesh.vertexCount(), BoneWeight::Rigid(0));

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct BoneWeight {
    std::array<int, 4> bone{0, 0, 0, 0};
    std::array<float, 4> weight{0.0f, 0.0f, 0.0f, 0.0f};

    static BoneWeight Rigid(int bone) { return {{bone, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}}; }
    // `a` with weight 1 - t, `b` with weight t.
    static BoneWeight Blend(int a, int b, float t) { return {{a, b, 0, 0}, {1.0f - t, t, 0.0f, 0.0f}}; }
};

struct SkinData {
    // One entry per vertex of the mesh it skins.
    std::vector<BoneWeight> weights;
    // One per bone, in the order of the renderer's bone list.
    std::vector<Mat4> bindPoses;
};

// Writes the mesh's vertices and normals as `bones` pose them, in mesh coordinates:
// bones[i] takes bone i's bind space into the mesh's current space (renderer world inverse
// times the bone's world matrix times its bind pose). Weights of a bone index outside
// `bones` are left out and the rest renormalised; a vertex without any weight (or beyond
// the weight list) keeps its modelled place. The outputs are resized to the vertex count.
void SkinVertices(const Mesh& mesh, const SkinData& skin, std::span<const Mat4> bones, std::vector<Vec3>& positions,
                  std::vector<Vec3>& normals);

}  // namespace engine
