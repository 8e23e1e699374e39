/*
 * Keeps vertex data and index lists in agreement. Normals, texture coordinates and triangles are
 * checked against the current vertex count, so vertices have to be set first; SetVertices in turn
 * drops whatever no longer fits. A refused list changes neither the mesh nor its revision, while
 * an accepted one raises the revision.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

namespace {

bool IndicesFit(const std::vector<std::uint32_t>& indices, std::size_t vertexCount) {
    return std::all_of(indices.begin(), indices.end(),
                       [vertexCount](std::uint32_t i) { return i < vertexCount; });
}

}  // namespace

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    // Only the count is compared: moving the same number of vertices keeps the old normals, and
    // RecalculateNormals must be called if the shape changed.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uv_.size() != vertices_.size()) uv_.clear();
    for (auto& indices : subMeshes_) {
        // One index out of range empties the whole list, for example index 5 after a cut to 4
        // vertices. The submesh itself stays, so later ones keep their material slots.
        if (!IndicesFit(indices, vertices_.size())) indices.clear();
    }
    RecalculateBounds();
    ++revision_;
}

bool Mesh::SetNormals(std::vector<Vec3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size()) return false;
    normals_ = std::move(normals);
    ++revision_;
    return true;
}

bool Mesh::SetUv(std::vector<Vec2> uv) {
    if (!uv.empty() && uv.size() != vertices_.size()) return false;
    uv_ = std::move(uv);
    ++revision_;
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<std::size_t>(std::max(count, 0)));
    ++revision_;
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
    static const std::vector<std::uint32_t> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || indices.size() % 3 != 0 || !IndicesFit(indices, vertices_.size())) return false;
    // Done after the checks, so a refused list does not grow the count. Setting submesh 3 on a
    // mesh that has one gives four, with 1 and 2 empty.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    ++revision_;
    return true;
}

std::size_t Mesh::triangleIndexCount() const {
    std::size_t count = 0;
    for (const auto& indices : subMeshes_) count += indices.size();
    return count;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vec3 lo = vertices_.front();
    Vec3 hi = vertices_.front();
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> normals(vertices_.size(), Vec3{0.0f});
    for (const auto& indices : subMeshes_) {
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vec3& a = vertices_[indices[t]];
            const Vec3& b = vertices_[indices[t + 1]];
            const Vec3& c = vertices_[indices[t + 2]];
            // The unnormalised cross product weights each face by its area.
            const Vec3 face = glm::cross(b - a, c - a);
            for (std::size_t k = 0; k < 3; ++k) normals[indices[t + k]] += face;
        }
    }
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex used by no triangle, or only by ones without area, has a zero sum; it gets the
        // up axis instead of a division by zero.
        n = length > 0.0f ? n / length : Vec3{0.0f, 1.0f, 0.0f};
    }
    normals_ = std::move(normals);
    ++revision_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    subMeshes_.clear();
    bounds_ = Bounds{};
    ++revision_;
}

}  // namespace engine
