#include "engine/physics/primitive_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

Vec3 AxisVector(int axis) {
    Vec3 a(0.0f);
    a[axis] = 1.0f;
    return a;
}

// Entry of a ray into a sphere whose centre is `c`; the origin is known to be outside.
std::optional<ShapeRayHit> EnterSphere(Vec3 c, float r, Vec3 o, Vec3 d, float maxDistance) {
    const Vec3 m = o - c;
    const float b = glm::dot(m, d);
    if (glm::dot(m, m) <= r * r || b > 0.0f) return std::nullopt;
    // Measured from the point of closest approach, so a small sphere far down a
    // long ray keeps its precision.
    const Vec3 l = m - b * d;
    const float disc = r * r - glm::dot(l, l);
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    return ShapeRayHit{t, glm::normalize(m + t * d)};
}

// Entry through the round side of the capsule's core cylinder, between its end planes.
std::optional<ShapeRayHit> EnterCylinderSide(const PrimitiveShape& s, Vec3 o, Vec3 d, float maxDistance) {
    const Vec3 a = AxisVector(s.axis);
    const Vec3 oPerp = o - a * o[s.axis];
    const Vec3 dPerp = d - a * d[s.axis];
    const float qa = glm::dot(dPerp, dPerp);
    if (qa < 1e-12f) return std::nullopt;  // parallel to the axis: only the caps can be hit
    const float closest = -glm::dot(oPerp, dPerp) / qa;  // ray parameter nearest to the axis
    const Vec3 l = oPerp + closest * dPerp;
    const float disc = (s.radius * s.radius - glm::dot(l, l)) / qa;
    if (disc < 0.0f) return std::nullopt;
    const float t = closest - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    const Vec3 p = o + t * d;
    if (std::abs(p[s.axis]) > s.halfSegment) return std::nullopt;
    return ShapeRayHit{t, glm::normalize(p - a * p[s.axis])};
}

float DistanceToSegment(const PrimitiveShape& s, Vec3 p) {
    Vec3 closest(0.0f);
    closest[s.axis] = std::clamp(p[s.axis], -s.halfSegment, s.halfSegment);
    return glm::length(p - closest);
}

std::optional<ShapeRayHit> EnterBox(Vec3 h, Vec3 o, Vec3 d, float maxDistance) {
    float tEnter = 0.0f;
    float tExit = maxDistance;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
            continue;
        }
        float t0 = (-h[i] - o[i]) / d[i];
        float t1 = (h[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return std::nullopt;
    }
    if (enterAxis < 0) return std::nullopt;  // the origin is inside (or on) the box
    Vec3 n(0.0f);
    n[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return ShapeRayHit{tEnter, n};
}

}  // namespace

std::optional<ShapeRayHit> RaycastShape(const PrimitiveShape& shape, Vec3 origin, Vec3 direction, float maxDistance) {
    if (DistanceToShape(shape, origin) <= 0.0f) return std::nullopt;
    switch (shape.kind) {
        case PrimitiveShape::Kind::sphere:
            return EnterSphere(Vec3(0.0f), shape.radius, origin, direction, maxDistance);
        case PrimitiveShape::Kind::capsule: {
            // The capsule is the union of its core cylinder and two end spheres; the
            // ray enters it where it first enters any of them.
            std::optional<ShapeRayHit> best = EnterCylinderSide(shape, origin, direction, maxDistance);
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 centre = AxisVector(shape.axis) * (side * shape.halfSegment);
                auto hit = EnterSphere(centre, shape.radius, origin, direction, maxDistance);
                if (hit && (!best || hit->distance < best->distance)) best = hit;
            }
            return best;
        }
        case PrimitiveShape::Kind::box:
            return EnterBox(shape.halfExtents, origin, direction, maxDistance);
    }
    return std::nullopt;
}

float DistanceToShape(const PrimitiveShape& shape, Vec3 point) {
    switch (shape.kind) {
        case PrimitiveShape::Kind::sphere:
            return std::max(0.0f, glm::length(point) - shape.radius);
        case PrimitiveShape::Kind::capsule:
            return std::max(0.0f, DistanceToSegment(shape, point) - shape.radius);
        case PrimitiveShape::Kind::box:
            return glm::length(point - glm::clamp(point, -shape.halfExtents, shape.halfExtents));
    }
    return std::numeric_limits<float>::infinity();
}

float SmallestExtent(const PrimitiveShape& shape) {
    switch (shape.kind) {
        case PrimitiveShape::Kind::sphere:
        case PrimitiveShape::Kind::capsule:
            return shape.radius;
        case PrimitiveShape::Kind::box:
            return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
    }
    return 0.0f;
}

}  // namespace engine
