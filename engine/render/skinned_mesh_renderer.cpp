/*
 * Builds the per-bone matrices that SkinVertices blends, one for each entry of the bone list so
 * that the skin's indices still match.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/game_object.h"

namespace engine {

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) { t.Field("bones", &SkinnedMeshRenderer::bones); }

void SkinnedMeshRenderer::BoneMatrices(std::vector<Mat4>& out) const {
    out.resize(bones.size());
    const Mat4 worldToMesh = object().transform().worldToLocalMatrix();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const GameObject* bone = bones[i].Get();
        if (bone == nullptr || skin == nullptr || i >= skin->bindPoses.size()) {
            out[i] = Mat4{1.0f};
            continue;
        }
        // Applied right to left: mesh to bone space at rest, to world by the bone's current place,
        // then back to mesh space.
        out[i] = worldToMesh * bone->transform().localToWorldMatrix() * skin->bindPoses[i];
    }
}

}  // namespace engine
