#pragma once
// Pointer input as the front end feeds it: one event per touch going down, moving or
// lifting, and mouse wheel turns. Positions are screen pixels, origin at the lower left,
// y up, the same space UI rectangles are laid out in.

#include "engine/core/math.h"

namespace engine {

enum class PointerPhase { down, move, up };

// The mouse counts as one touch; its left button reports under this id so it never
// collides with the ids of real touches (0 and up).
inline constexpr int mousePointerId = -1;

struct PointerEvent {
    int id = 0;
    PointerPhase phase = PointerPhase::down;
    Vec2 position{0.0f};
    double time = 0.0;  // seconds on the front end's clock; only differences matter
};

// Wheel turns in notches, positive away from the user (zoom in).
struct WheelEvent {
    float delta = 0.0f;
    Vec2 position{0.0f};
    double time = 0.0;
};

}  // namespace engine
