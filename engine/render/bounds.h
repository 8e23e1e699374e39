#pragma once
// Axis-aligned bounding box by centre and size, as meshes and culling use it.

#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 size{0.0f};

    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }

    void SetMinMax(const Vec3& lo, const Vec3& hi) {
        center = (lo + hi) * 0.5f;
        size = hi - lo;
    }

    bool Contains(const Vec3& p) const {
        const Vec3 lo = min();
        const Vec3 hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
