#pragma once
// GPU copies of meshes: one vertex array per mesh (interleaved position, normal, texture
// coordinate) with all submeshes in one index buffer. A copy is uploaded again when its
// mesh's revision moves on, and freed once its mesh is gone or has not been drawn for a while.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::gl {

struct GpuSubMesh {
    std::uint32_t firstIndex = 0;
    std::int32_t indexCount = 0;
};

struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    std::vector<GpuSubMesh> subMeshes;
    std::uint64_t revision = 0;
    std::weak_ptr<const Mesh> owner;  // tells a live mesh from a new one at the same address
    std::uint64_t lastUsed = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The up-to-date copy of `mesh`, uploading it first when needed. `tick` marks it used.
    const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh, std::uint64_t tick);

    // Frees the copies of meshes that died or were last used before `oldestKept`.
    void Sweep(std::uint64_t oldestKept);

    std::size_t size() const { return meshes_.size(); }

private:
    void Upload(const Mesh& mesh, GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::vector<float> vertexScratch_;
    std::vector<std::uint32_t> indexScratch_;
};

}  // namespace engine::gl
