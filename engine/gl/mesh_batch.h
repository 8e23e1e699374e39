#pragma once
// Small meshes that share a material and are drawn one after another (the soft contact
// shadows under a row of houses) merged into one draw: their vertices are put into world
// space here and streamed, and the mesh program draws them all with an identity model
// matrix. A software renderer spends as long on each draw call as on a small mesh's pixels.
// The buffers grow to the largest batch seen and are then reused.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gl/scene_draw_list.h"

namespace engine::gl {

class GlMeshBatch {
public:
    // Meshes with more vertices than this are drawn on their own.
    static constexpr std::size_t maxVertices = 64;

    // Whether `next` may be drawn in one batch with `first`: the same material, both small,
    // with normals, and facing the same way (neither or both mirrored).
    static bool Joins(const MeshDraw& first, const MeshDraw& next);

    GlMeshBatch();
    ~GlMeshBatch();
    GlMeshBatch(const GlMeshBatch&) = delete;
    GlMeshBatch& operator=(const GlMeshBatch&) = delete;

    void Clear();
    // Adds the submesh of `draw` in world space.
    void Add(const MeshDraw& draw);
    // Streams what was added and draws it with the mesh program in use; returns the draw
    // calls made.
    int Draw();

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::vector<float> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine::gl
