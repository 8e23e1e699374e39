/*
 * Reduces a capsule's fields and the object's world scale to a primitive: axis, radius and half
 * segment.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
    t.Field("center", &CapsuleCollider::center);
}

ColliderGeometry CapsuleCollider::Geometry(Vec3 worldScale) const {
    const Vec3 s = glm::abs(worldScale);
    const int axis = std::clamp(static_cast<int>(direction), 0, 2);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    PrimitiveShape shape;
    shape.kind = PrimitiveShape::Kind::capsule;
    shape.axis = axis;
    shape.radius = std::max(minColliderExtent, std::abs(radius) * across);
    // Default fields under scale (1, 3, 2): radius 0.5 * 2 = 1, half segment 0.5 * 2 * 3 - 1 = 2.
    shape.halfSegment = std::max(0.0f, 0.5f * std::abs(height) * s[axis] - shape.radius);
    ColliderGeometry g;
    g.primitive = shape;
    // The signed scale, so a mirrored object mirrors the centre too.
    g.center = center * worldScale;
    return g;
}

}  // namespace engine
