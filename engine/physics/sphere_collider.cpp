/*
 * Turns the sphere's local radius and centre into geometry at the object's world scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Field("radius", &SphereCollider::radius);
    t.Field("center", &SphereCollider::center);
}

ColliderGeometry SphereCollider::Geometry(Vec3 worldScale) const {
    const Vec3 s = glm::abs(worldScale);
    PrimitiveShape shape;
    shape.kind = PrimitiveShape::Kind::sphere;
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; minColliderExtent is the floor for a zero radius
    // or scale.
    shape.radius = std::max(minColliderExtent, std::abs(radius) * std::max({s.x, s.y, s.z}));
    ColliderGeometry g;
    g.primitive = shape;
    // Uses the signed scale, so mirroring moves the centre across.
    g.center = center * worldScale;
    return g;
}

}  // namespace engine
