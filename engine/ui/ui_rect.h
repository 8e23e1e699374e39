#pragma once
// The layout of a UI object: a rectangle placed inside its parent's rectangle.
//
// The anchors (fractions of the parent's rectangle) mark a reference area; the
// rectangle's size is that area's size plus `sizeDelta`, and its pivot lies at
// `anchoredPosition` from the anchors' point at the pivot fraction. Equivalently the
// offsets move its lower left and upper right corners away from the anchors. Offsets,
// positions and sizes are in canvas units, which the canvas scales to pixels; the
// object's local scale (x, y) scales the rectangle, and everything under it, about
// the pivot. Objects without a UIRect under a canvas take their parent's rectangle.

#include "engine/core/scene.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class UIRect : public BehaviourOf<UIRect> {
public:
    static void Reflect(TypeBuilder<UIRect>& t);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2{1.0f} - pivot_); }

    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
    // Changing the pivot keeps the corners in place, as moving it in an editor does.
    void SetPivot(Vec2 v);
    // Each moves one corner and keeps the other.
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The rectangle in screen pixels, through the parent chain up to the canvas.
    ScreenRect screenRect() const;
    // Width and height in canvas units.
    Vec2 rectSize() const;

    // Screen rectangle of any object of a UI tree: its own UIRect's, else its parent's;
    // a root canvas covers the screen; outside any canvas the screen itself.
    static ScreenRect ScreenRectOf(const GameObject& object);

private:
    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 anchoredPosition_{0.0f};
    Vec2 sizeDelta_{100.0f};
    Vec2 pivot_{0.5f};
};

}  // namespace engine
