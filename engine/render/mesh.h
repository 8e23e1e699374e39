#pragma once
// Triangle mesh: vertex positions, normals and texture coordinates shared by one or more
// submeshes, each an index list drawn with its own material slot.
//
// Winding: a triangle (a, b, c) faces where cross(b - a, c - a) points, counter-clockwise by
// the right-hand rule seen from its front. Cameras look along +Z with +X to their right, a
// left-handed view, so on screen front faces turn clockwise; the backend culls accordingly.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Positions in the mesh's local coordinates. Setting them recalculates the bounds; when
    // the vertex count changes, normals, texture coordinates and submeshes that no longer
    // fit the new count are cleared, so the mesh never indexes past its vertices.
    const std::vector<Vec3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vec3> vertices);
    std::size_t vertexCount() const { return vertices_.size(); }

    // Normals and texture coordinates hold one entry per vertex (or none); a list of another
    // length is refused and false returned.
    const std::vector<Vec3>& normals() const { return normals_; }
    bool SetNormals(std::vector<Vec3> normals);
    const std::vector<Vec2>& uv() const { return uv_; }
    bool SetUv(std::vector<Vec2> uv);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Growing adds empty submeshes, shrinking drops the last ones.
    void SetSubMeshCount(int count);

    // Triangles of one submesh, three indices each. Out-of-range submeshes
    // read as empty. SetTriangles grows the submesh count as needed; it refuses (returning
    // false) a list whose length is not a multiple of three or that indexes a missing vertex.
    const std::vector<std::uint32_t>& triangles(int subMesh = 0) const;
    bool SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    std::size_t triangleIndexCount() const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised, area-weighted sum of its triangles'.
    void RecalculateNormals();

    // Grows on every change, so a GPU copy knows when to upload again.
    std::uint64_t revision() const { return revision_; }

    void Clear();

private:
    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
