#pragma once
// Renderer of a character's body: a mesh whose vertices follow bones, the transforms that
// its animator's clips move. Without a skin (or without bones) the mesh is drawn as
// modelled and moves with the renderer's object only. The GL backend poses the vertices
// every frame; the headless backend draws nothing and so ignores the bones.

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/skin.h"

namespace engine {

class SkinnedMeshRenderer : public BehaviourOf<SkinnedMeshRenderer, Renderer> {
public:
    std::shared_ptr<Mesh> sharedMesh;
    // Bone weights and bind poses of sharedMesh; shared by every copy of a template.
    std::shared_ptr<const SkinData> skin;
    // The bone objects, in the order the skin's bone indices count them.
    std::vector<Ref<GameObject>> bones;

    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

    const Mesh* drawnMesh() const override { return sharedMesh.get(); }

    // Whether the vertices follow bones: a mesh, a skin and at least one bone.
    bool isSkinned() const { return sharedMesh != nullptr && skin != nullptr && !bones.empty(); }
    // The matrix of each bone for SkinVertices; a bone that is gone (or has no bind pose)
    // keeps its bind pose, so its vertices stay where they were modelled.
    void BoneMatrices(std::vector<Mat4>& out) const;
};

}  // namespace engine
