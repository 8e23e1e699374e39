#pragma once
// Small helpers for authoring UI: rectangles, images and buttons placed by anchors
// in canvas units (a 1080 x 1920 portrait layout).

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

namespace content {

struct RectSpec {
    engine::Vec2 anchorMin{0.5f};
    engine::Vec2 anchorMax{0.5f};
    engine::Vec2 position{0.0f};
    engine::Vec2 size{100.0f};
};

// Fills the parent's rectangle.
inline constexpr RectSpec fullScreen{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};

// A `w` x `h` rectangle whose centre sits (`x`, `y`) from the centre of its parent.
constexpr RectSpec Centred(float x, float y, float w, float h) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}}; }

engine::GameObject& UIObject(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect);

// The root of a template of UI, on the layer "UI".
engine::GameObject& UITemplate(engine::Scene& scene, const char* name, RectSpec rect);

// An image that takes touches unless `touchable` is false (overlays must let them through).
engine::Image& ImageObject(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                           engine::Color color, bool touchable = true);

// A button on an image of `color`, tinted by its state.
engine::Button& ButtonObject(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                             engine::Color color);

// A toggle on an image of `color`, tinted by its state, with a check box at its left
// whose mark shows while it is on.
engine::Toggle& ToggleObject(engine::Scene& scene, engine::GameObject& parent, const char* name, RectSpec rect,
                             engine::Color color);

}  // namespace content
