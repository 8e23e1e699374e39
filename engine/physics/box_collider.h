#pragma once
// A box collider, axis-aligned in the object's local space and scaled per axis.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public BehaviourOf<BoxCollider, Collider> {
public:
    Vec3 size{1.0f};    // full edge lengths
    Vec3 center{0.0f};  // in the object's local space

    static void Reflect(TypeBuilder<BoxCollider>& t);

    ColliderGeometry Geometry(Vec3 worldScale) const override;
};

}  // namespace engine
