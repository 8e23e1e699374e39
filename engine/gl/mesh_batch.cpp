/*
 * Gathers small meshes into one vertex list and one index list on the CPU, then uploads and draws
 * them together. The order is Clear, Add for each mesh that Joins accepts beside the first, then
 * Draw. Draw leaves the lists filled, so without a Clear the old meshes would be drawn again with
 * the next batch.
 */
#include "engine/gl/mesh_batch.h"

#include <epoxy/gl.h>

#include "engine/gl/mesh_vertex_layout.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::gl {

namespace {

bool Small(const MeshDraw& draw) {
    const Mesh& mesh = **draw.mesh;
    // Add reads one normal for each position, so a mesh with fewer would be read past its end.
    return mesh.vertexCount() <= GlMeshBatch::maxVertices && mesh.normals().size() == mesh.vertexCount();
}

// A mirroring matrix, such as a scale of (-1, 1, 1) with determinant -1, reverses the triangles'
// winding, and one draw call has a single front-face setting.
bool Mirrored(const MeshDraw& draw) { return glm::determinant(glm::mat3{draw.localToWorld}) < 0.0f; }

}  // namespace

bool GlMeshBatch::Joins(const MeshDraw& first, const MeshDraw& next) {
    return first.material == next.material && Small(first) && Small(next) && Mirrored(first) == Mirrored(next);
}

GlMeshBatch::GlMeshBatch() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    SetMeshVertexLayout();
    glBindVertexArray(0);
}

GlMeshBatch::~GlMeshBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GlMeshBatch::Clear() {
    vertices_.clear();
    indices_.clear();
}

void GlMeshBatch::Add(const MeshDraw& draw) {
    const Mesh& mesh = **draw.mesh;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale; their
    // length is not restored here.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3{draw.localToWorld}));
    const auto first = static_cast<std::uint32_t>(vertices_.size() / meshFloatsPerVertex);
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec3 p = Vec3(draw.localToWorld * Vec4(positions[i], 1.0f));
        const Vec3 n = normalMatrix * normals[i];
        const Vec2 t = i < uv.size() ? uv[i] : Vec2{0.0f};
        vertices_.insert(vertices_.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    // Indices count from the mesh's own first vertex, so they are shifted: with 64 floats already
    // stored, `first` is 8 and index 2 becomes 10.
    for (const std::uint32_t index : mesh.triangles(draw.subMesh)) indices_.push_back(first + index);
}

int GlMeshBatch::Draw() {
    if (indices_.empty()) return 0;
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not part of the vertex array; the index buffer's is.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return 1;
}

}  // namespace engine::gl
