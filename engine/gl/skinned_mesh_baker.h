#pragma once
// Posed copies of skinned meshes for drawing: one mesh per skinned renderer whose vertices
// and normals are rewritten from its bones each time it is drawn, so the mesh cache uploads
// the new pose. Copies of renderers that are gone, or have not been drawn for a while, are
// dropped; posing copies the new vertices into the drawn mesh.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine::gl {

class SkinnedMeshBaker {
public:
    // The renderer's mesh in its current pose; `tick` marks it used.
    const std::shared_ptr<Mesh>* Bake(const SkinnedMeshRenderer& renderer, std::uint64_t tick);

    // Drops the copies of renderers that are gone or were last drawn before `oldestKept`.
    void Sweep(std::uint64_t oldestKept);

    std::size_t size() const { return posed_.size(); }

private:
    struct Posed {
        Ref<Behaviour> owner;  // tells a live renderer from a new one at the same address
        const Mesh* source = nullptr;
        std::uint64_t sourceRevision = 0;
        Mesh rest;  // the source with normals, as modelled
        std::shared_ptr<Mesh> mesh;
        std::uint64_t lastUsed = 0;
    };

    std::unordered_map<const SkinnedMeshRenderer*, Posed> posed_;
    std::vector<Mat4> bones_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
};

}  // namespace engine::gl
