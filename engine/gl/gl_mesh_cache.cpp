/*
 * Keeps vertex and index buffers in step with the scene's meshes. Get finds a mesh's entry by
 * address, has Upload fill it when it is new, outdated or left by a dead mesh, and stamps it with
 * the tick that Sweep later compares. Uploading, sweeping and destruction all make GL calls, so
 * the context that owns the objects must be current.
 */
#include "engine/gl/gl_mesh_cache.h"

#include <epoxy/gl.h>

#include "engine/gl/mesh_vertex_layout.h"

namespace engine::gl {

namespace {

void Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu.vertexArray = gpu.vertexBuffer = gpu.indexBuffer = 0;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, gpu] : meshes_) Release(gpu);
}

// The reference survives the adding of other meshes, but not a Sweep that erases its entry.
const GpuMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh, std::uint64_t tick) {
    auto [it, inserted] = meshes_.try_emplace(mesh.get());
    GpuMesh& gpu = it->second;
    // If the old mesh died and a new one took its address, lock() gives null and the entry is
    // refilled even when the revision numbers agree.
    const bool sameMesh = !inserted && gpu.owner.lock() == mesh;
    if (!sameMesh || gpu.revision != mesh->revision()) {
        gpu.owner = mesh;
        Upload(*mesh, gpu);
    }
    gpu.lastUsed = tick;
    return gpu;
}

void GlMeshCache::Sweep(std::uint64_t oldestKept) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        GpuMesh& gpu = it->second;
        if (!gpu.owner.expired() && gpu.lastUsed >= oldestKept) {
            ++it;
            continue;
        }
        Release(gpu);
        it = meshes_.erase(it);
    }
}

void GlMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    // A refill keeps the GL names from the first upload and replaces just the buffers' contents.
    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // A mesh without normals is lit with its smooth normals, computed here on a copy so the
    // scene's mesh stays as it was given.
    const Mesh* source = &mesh;
    Mesh withNormals;
    if (mesh.normals().size() != mesh.vertexCount()) {
        withNormals = mesh;
        withNormals.RecalculateNormals();
        source = &withNormals;
    }
    const auto& positions = source->vertices();
    const auto& normals = source->normals();
    const auto& uv = source->uv();
    vertexScratch_.resize(positions.size() * meshFloatsPerVertex);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        float* v = &vertexScratch_[i * meshFloatsPerVertex];
        const Vec3 n = i < normals.size() ? normals[i] : Vec3{0.0f};
        const Vec2 t = i < uv.size() ? uv[i] : Vec2{0.0f};
        v[0] = positions[i].x, v[1] = positions[i].y, v[2] = positions[i].z;
        v[3] = n.x, v[4] = n.y, v[5] = n.z;
        v[6] = t.x, v[7] = t.y;
    }
    indexScratch_.clear();
    gpu.subMeshes.clear();
    for (int s = 0; s < source->subMeshCount(); ++s) {
        const auto& indices = source->triangles(s);
        // Submeshes of 6 and 3 indices become the ranges (0, 6) and (6, 3) of the shared index
        // buffer.
        gpu.subMeshes.push_back({static_cast<std::uint32_t>(indexScratch_.size()), static_cast<std::int32_t>(indices.size())});
        indexScratch_.insert(indexScratch_.end(), indices.begin(), indices.end());
    }

    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float)),
                 vertexScratch_.data(), GL_STATIC_DRAW);
    // The vertex array records the index buffer binding, so it must be bound before this and
    // unbound before anything else binds an index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(std::uint32_t)),
                 indexScratch_.data(), GL_STATIC_DRAW);
    SetMeshVertexLayout();
    glBindVertexArray(0);
    // Taken from the given mesh, not the copy with normals, since Get compares against the given
    // one.
    gpu.revision = mesh.revision();
}

}  // namespace engine::gl
