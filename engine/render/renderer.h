#pragma once
// What mesh renderers and skinned mesh renderers share: the enabled flag (the behaviour's)
// and one material per submesh.
//
// The material slots start as shared materials, which many renderers may draw with. A call
// of materials() or material() replaces every slot that still holds a shared material by
// the renderer's own copy of it, so changing a colour through them changes this renderer
// only; later calls return the same copies. sharedMaterials() reads the slots as they are,
// copies included.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Renderer : public BehaviourOf<Renderer> {
public:
    // Registry field "materials": the slots, read-only (walk own copies after materials()).
    static void Reflect(TypeBuilder<Renderer>& t);

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
    // The first slot, or empty when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces every slot by a shared material, copied again at the next access through
    // materials(). Empty entries get a plain white material, so a slot always holds one.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Replaces the first slot (adding one when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The renderer's own materials, copied from the shared ones on first access. The list
    // stays valid until the slots are replaced.
    const std::vector<std::shared_ptr<Material>>& materials();
    // The first own material; a renderer without slots gets one.
    std::shared_ptr<Material> material();

    // The mesh to draw with the slots, or nullptr when there is none.
    virtual const Mesh* drawnMesh() const = 0;

protected:
    Renderer() = default;
    // A template copy draws with the same materials, but makes its own copies anew.
    Renderer(const Renderer& other);

private:
    std::vector<std::shared_ptr<Material>> slots_;
    std::vector<bool> owned_;  // per slot: holds the renderer's own copy
};

}  // namespace engine
