#pragma once
// A sphere collider; the radius grows with the largest axis of the object's world scale.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public BehaviourOf<SphereCollider, Collider> {
public:
    float radius = 0.5f;
    Vec3 center{0.0f};  // in the object's local space

    static void Reflect(TypeBuilder<SphereCollider>& t);

    ColliderGeometry Geometry(Vec3 worldScale) const override;
};

}  // namespace engine
