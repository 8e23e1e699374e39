/*
 * Blends up to four bone matrices per vertex by weight and applies the result to the vertex's
 * position and normal.
 */
#include "engine/render/skin.h"

namespace engine {

void SkinVertices(const Mesh& mesh, const SkinData& skin, std::span<const Mat4> bones, std::vector<Vec3>& positions,
                  std::vector<Vec3>& normals) {
    const auto& source = mesh.vertices();
    const auto& sourceNormals = mesh.normals();
    // Normals are optional: unless there is one per vertex, the output list is left empty.
    const bool hasNormals = sourceNormals.size() == source.size();
    positions.resize(source.size());
    normals.resize(hasNormals ? source.size() : 0);
    for (std::size_t v = 0; v < source.size(); ++v) {
        Mat4 blended{0.0f};
        float total = 0.0f;
        if (v < skin.weights.size()) {
            const BoneWeight& w = skin.weights[v];
            for (int k = 0; k < 4; ++k) {
                const int bone = w.bone[static_cast<std::size_t>(k)];
                const float weight = w.weight[static_cast<std::size_t>(k)];
                if (weight <= 0.0f || bone < 0 || static_cast<std::size_t>(bone) >= bones.size()) continue;
                blended += bones[static_cast<std::size_t>(bone)] * weight;
                total += weight;
            }
        }
        if (total <= 0.0f) {
            positions[v] = source[v];
            if (hasNormals) normals[v] = sourceNormals[v];
            continue;
        }
        // Skipped weights leave a total other than 1, which would pull the vertex towards the
        // origin. With 0.5 and 0.25 left, the sum is divided by 0.75, giving shares of 2/3 and
        // 1/3.
        blended *= 1.0f / total;
        positions[v] = Vec3(blended * Vec4(source[v], 1.0f));
        if (hasNormals) {
            // A fourth component of 0 keeps the bones' translation out of the normal.
            const Vec3 n = Vec3(blended * Vec4(sourceNormals[v], 0.0f));
            const float length = glm::length(n);
            // Opposing bones can cancel a normal out, so a near-zero length falls back to the
            // modelled one instead of dividing by it.
            normals[v] = length > 1e-6f ? n / length : sourceNormals[v];
        }
    }
}

}  // namespace engine
