/*
 * Turns skinned renderers into drawable meshes: the source is copied once as a rest pose, then
 * posed from the current bones whenever the renderer is drawn, and entries left unused are swept
 * out by tick.
 */
#include "engine/gl/skinned_mesh_baker.h"

namespace engine::gl {

const std::shared_ptr<Mesh>* SkinnedMeshBaker::Bake(const SkinnedMeshRenderer& renderer, std::uint64_t tick) {
    Posed& posed = posed_[&renderer];
    const Mesh& source = *renderer.sharedMesh;
    const bool sameRenderer = posed.owner.Get() == &renderer;
    // A changed source revision rebuilds the copy too, so edits to the shared mesh reach the posed
    // one.
    if (!sameRenderer || posed.source != &source || posed.sourceRevision != source.revision()) {
        posed.owner = renderer.Behaviour::handle();
        posed.source = &source;
        posed.sourceRevision = source.revision();
        posed.rest = source;
        // Lit bodies need normals to turn with their limbs.
        if (posed.rest.normals().size() != posed.rest.vertexCount()) posed.rest.RecalculateNormals();
        posed.mesh = std::make_shared<Mesh>(posed.rest);
    }
    posed.lastUsed = tick;
    renderer.BoneMatrices(bones_);
    SkinVertices(posed.rest, *renderer.skin, bones_, positions_, normals_);
    posed.mesh->SetVertices(positions_);
    posed.mesh->SetNormals(normals_);
    // Points into the map's entry; it survives rehashing but not the Sweep that erases that entry.
    return &posed.mesh;
}

void SkinnedMeshBaker::Sweep(std::uint64_t oldestKept) {
    for (auto it = posed_.begin(); it != posed_.end();) {
        const bool alive = it->second.owner.Get() == it->first && it->second.lastUsed >= oldestKept;
        it = alive ? std::next(it) : posed_.erase(it);
    }
}

}  // namespace engine::gl
