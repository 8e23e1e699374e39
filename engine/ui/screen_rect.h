#pragma once
// An axis-aligned rectangle in screen pixels (origin at the lower left, y up): where a
// UI rectangle lies on screen, as layout computes it and hit tests read it.

#include "engine/core/math.h"

namespace engine {

struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges included, so a touch on the border of two rectangles hits both.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // The point at `fraction` of the rectangle, (0, 0) its lower left, (1, 1) its upper right.
    Vec2 At(Vec2 fraction) const { return min + (max - min) * fraction; }

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace engine
