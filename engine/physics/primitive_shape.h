#pragma once
// Geometry of the primitive colliders (sphere, capsule, box) in world units, in the
// collider's own frame: centred on the collider, axes along the object's axes. The
// queries test these exactly instead of going through Bullet's convex casts, so a
// ray that starts inside a shape never hits it.

#include <optional>

#include "engine/core/math.h"

namespace engine {

struct PrimitiveShape {
    enum class Kind { sphere, capsule, box };

    Kind kind = Kind::sphere;
    float radius = 0.0f;       // sphere, capsule
    float halfSegment = 0.0f;  // capsule: half the length of the core segment between the cap centres
    int axis = 1;              // capsule: 0 x, 1 y, 2 z
    Vec3 halfExtents{0.0f};    // box

    bool operator==(const PrimitiveShape&) const = default;
};

struct ShapeRayHit {
    float distance = 0.0f;
    Vec3 normal{0.0f};
};

// Where a ray (unit `direction`) first enters the shape within `maxDistance`; none
// when it misses or starts inside the shape or on its surface.
std::optional<ShapeRayHit> RaycastShape(const PrimitiveShape& shape, Vec3 origin, Vec3 direction, float maxDistance);

// Distance from a point to the shape; 0 inside.
float DistanceToShape(const PrimitiveShape& shape, Vec3 point);

// Half of the shape's thinnest dimension (how far it may move in one step without tunnelling).
float SmallestExtent(const PrimitiveShape& shape);

}  // namespace engine
