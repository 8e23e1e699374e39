/*
 * Registers the box's fields and converts its size and centre into the scaled primitive used for
 * collision.
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("size", &BoxCollider::size);
    t.Field("center", &BoxCollider::center);
}

ColliderGeometry BoxCollider::Geometry(Vec3 worldScale) const {
    PrimitiveShape shape;
    shape.kind = PrimitiveShape::Kind::box;
    // A mirrored scale is negative, hence the absolute value; the lower bound gives a flat box
    // some thickness.
    shape.halfExtents = glm::max(Vec3(minColliderExtent), 0.5f * glm::abs(size * worldScale));
    ColliderGeometry g;
    g.primitive = shape;
    g.center = center * worldScale;
    return g;
}

}  // namespace engine
