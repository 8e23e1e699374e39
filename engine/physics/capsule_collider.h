#pragma once
// A capsule collider: a segment along one local axis swept by a sphere. `height`
// is the full length with both caps; a height below twice the radius is a sphere.
// The radius takes the larger of the other two axes of the world scale.

#include "engine/core/type_of.h"
#include "engine/physics/collider.h"

namespace engine {

KELVARO_ENUM(CapsuleDirection, xAxis, yAxis, zAxis)

class CapsuleCollider : public BehaviourOf<CapsuleCollider, Collider> {
public:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::yAxis;
    Vec3 center{0.0f};  // in the object's local space

    static void Reflect(TypeBuilder<CapsuleCollider>& t);

    ColliderGeometry Geometry(Vec3 worldScale) const override;
};

}  // namespace engine
