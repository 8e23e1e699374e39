#pragma once
// What one camera draws of its scene, gathered without allocating once its lists have grown:
// opaque submeshes in hierarchy order, transparent submeshes and particle systems sorted
// back to front, and the lights that shine on the lit ones. Skinned bodies are posed from
// their bones as they are gathered.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/gl/skinned_mesh_baker.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class Camera;
class ParticleSystemRenderer;
}  // namespace engine

namespace engine::gl {

struct MeshDraw {
    const std::shared_ptr<Mesh>* mesh;
    const Material* material;
    Mat4 localToWorld;
    int subMesh;
};

// A transparent submesh or a particle system, whichever `particles` says.
struct BlendedDraw {
    float viewDepth;        // distance along the camera's view; larger draws first
    std::uint32_t order;    // hierarchy order, to keep equal depths stable
    MeshDraw mesh;
    const ParticleSystemRenderer* particles;
};

struct DirectionalLightData {
    Vec3 towardsLight;
    Vec3 color;  // times intensity
};

// Ambient from the sky above `up` and the ground below it.
struct HemisphereData {
    Vec3 up;
    Vec3 sky;
    Vec3 ground;
};

struct PointLightData {
    Vec3 position;
    float range;
    Vec3 color;  // times intensity
};

class SceneDrawList {
public:
    static constexpr std::size_t maxDirectionalLights = 4;
    static constexpr std::size_t maxPointLights = 8;

    // Gathers what `camera` sees: renderers and particle systems on active objects of its
    // culling mask, enabled, with a mesh and materials. Lights shine on every layer; beyond
    // the maximum counts the first ones in hierarchy order are kept.
    void Collect(const Camera& camera);

    const std::vector<MeshDraw>& opaque() const { return opaque_; }
    const std::vector<BlendedDraw>& blended() const { return blended_; }
    const std::vector<DirectionalLightData>& directionalLights() const { return directional_; }
    const std::vector<PointLightData>& pointLights() const { return point_; }
    // The first directional light's hemisphere ambient, when one brings it.
    const std::optional<HemisphereData>& hemisphere() const { return hemisphere_; }

private:
    std::vector<MeshDraw> opaque_;
    std::vector<BlendedDraw> blended_;
    std::vector<DirectionalLightData> directional_;
    std::vector<PointLightData> point_;
    std::optional<HemisphereData> hemisphere_;
    // Posed bodies of skinned renderers; kept while drawn within the last keepPosedFor collects.
    static constexpr std::uint64_t keepPosedFor = 120;
    SkinnedMeshBaker skinned_;
    std::uint64_t collects_ = 0;
};

}  // namespace engine::gl
