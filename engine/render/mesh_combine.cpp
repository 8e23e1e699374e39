/*
 * Appends the vertices of each usable part to common arrays and its triangles to the submesh it
 * names, then hands the arrays to a new Mesh. Positions, normals and texture coordinates grow in
 * step, one entry per vertex, because Mesh refuses lists of another length. Vertices are handed
 * over first, since the later setters check against their count.
 */
#include "engine/render/mesh_combine.h"

#include <cstdint>
#include <vector>

namespace engine {

Mesh CombineMeshes(std::span<const MeshPart> parts, std::string name) {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<std::vector<std::uint32_t>> subMeshes;

    for (const MeshPart& part : parts) {
        if (part.mesh == nullptr || part.subMesh < 0) continue;
        const Mesh& mesh = *part.mesh;
        // Taken before this part's vertices are added: after a first part of 24 vertices, index 0
        // of the second becomes 24.
        const auto base = static_cast<std::uint32_t>(positions.size());
        // Keeps normals perpendicular under uneven scale: with scale (2, 1, 1), normal (1, 1, 0)
        // becomes (0.5, 1, 0) before renormalising. The mat3 drops the translation, which must not
        // affect directions.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;

        for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
            positions.push_back(Vec3(part.transform * Vec4(mesh.vertices()[i], 1.0f)));
            if (mesh.normals().empty()) {
                normals.emplace_back(0.0f);
            } else {
                const Vec3 n = normalMatrix * mesh.normals()[i];
                const float length = glm::length(n);
                normals.push_back(length > 0.0f ? n / length : n);
            }
            uv.push_back(mesh.uv().empty() ? Vec2{0.0f} : mesh.uv()[i]);
        }

        const auto target = static_cast<std::size_t>(part.subMesh);
        // Resizing can move the inner lists, so the reference below is taken only afterwards. A
        // first part naming submesh 2 also creates empty submeshes 0 and 1.
        if (subMeshes.size() <= target) subMeshes.resize(target + 1);
        auto& indices = subMeshes[target];
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& source = mesh.triangles(s);
            for (std::size_t t = 0; t + 2 < source.size(); t += 3) {
                const std::uint32_t a = base + source[t];
                const std::uint32_t b = base + source[t + 1];
                const std::uint32_t c = base + source[t + 2];
                if (mirrored) {
                    // A scale of -1 on one axis gives determinant -1 and turns the triangle over;
                    // swapping two corners turns it back.
                    indices.insert(indices.end(), {a, c, b});
                } else {
                    indices.insert(indices.end(), {a, b, c});
                }
            }
        }
    }

    Mesh combined(std::move(name));
    combined.SetVertices(std::move(positions));
    combined.SetNormals(std::move(normals));
    combined.SetUv(std::move(uv));
    combined.SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
        combined.SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
    }
    return combined;
}

}  // namespace engine
