#pragma once
// Soft contact shadows for the dioramas: a dark, blurred patch on the ground under a
// building, a tree, a person or a vehicle, which seats it on the ground the way the soft
// light of an overcast sky would. One mesh and one material serve every shadow; the
// patch's size comes from the object's scale.

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content {

struct ContactShadowLook {
    std::shared_ptr<engine::Mesh> mesh;          // a unit square on the ground plane, facing up
    std::shared_ptr<engine::Material> material;  // ink, transparent, soft-edged
};

ContactShadowLook BuildContactShadowLook();

// A shadow of `width` x `depth` under `parent`, its centre at `position` (just above the
// ground, so it never fights with it).
engine::GameObject& ContactShadow(engine::Scene& scene, engine::GameObject& parent, const ContactShadowLook& look,
                                  engine::Vec3 position, float width, float depth);

}  // namespace content
