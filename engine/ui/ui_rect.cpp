/*
 * Computes where UI rectangles lie on screen by resolving each object inside its parent's frame,
 * up to a root canvas or, without one, the whole screen. Nothing is cached: each query walks the
 * ancestors again, so it reflects the current anchors, scales and canvas size. The setters rewrite
 * position and size together to hold an edge still.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>

#include "engine/platform/screen_service.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// A resolved rectangle and how many pixels one canvas unit spans inside it, per axis.
struct Frame {
    ScreenRect rect;
    Vec2 unit{1.0f};
};

Frame ScreenFrame(Scene& scene) {
    const Screen& s = scene.Service<ScreenService>().screen();
    return {{Vec2{0.0f}, Vec2{static_cast<float>(s.width()), static_cast<float>(s.height())}}, Vec2{1.0f}};
}

Frame Resolve(const GameObject& o) {
    // A root canvas ends the walk, and a UIRect on the same object is not consulted.
    if (const Canvas* c = o.GetBehaviour<Canvas>(); c != nullptr && c->isRootCanvas()) {
        return {{Vec2{0.0f}, c->screenSize()}, Vec2{c->pixelsPerUnit()}};
    }
    const GameObject* parent = o.parent();
    const Frame outer = parent != nullptr ? Resolve(*parent) : ScreenFrame(o.scene());
    const UIRect* r = o.GetBehaviour<UIRect>();
    // An object without a rectangle passes its parent's frame on, its own scale ignored.
    if (r == nullptr) return outer;

    const Vec2 lo = outer.rect.At(r->anchorMin());
    const Vec2 hi = outer.rect.At(r->anchorMax());
    // Take a parent 0..800 wide at 2 pixels per unit, both anchors and the pivot at 0.5, sizeDelta
    // 100 and position 10: size is 200 and the pivot point 420, giving 320..520. A scale of 2
    // grows it about the pivot to 220..620, at 4 pixels per unit.
    const Vec2 size = (hi - lo) + r->sizeDelta() * outer.unit;
    const Vec2 pivotPoint = lo + (hi - lo) * r->pivot() + r->anchoredPosition() * outer.unit;
    const Vec2 scale{o.transform().localScale().x, o.transform().localScale().y};
    const Vec2 a = pivotPoint - size * r->pivot() * scale;
    const Vec2 b = pivotPoint + size * (Vec2{1.0f} - r->pivot()) * scale;
    // A negative scale mirrors the rectangle; keep min below max.
    return {{glm::min(a, b), glm::max(a, b)}, outer.unit * glm::abs(scale)};
}

}  // namespace

void UIRect::Reflect(TypeBuilder<UIRect>& t) {
    t.Field("anchorMin", &UIRect::anchorMin_);
    t.Field("anchorMax", &UIRect::anchorMax_);
    t.Field("anchoredPosition", &UIRect::anchoredPosition_);
    t.Field("sizeDelta", &UIRect::sizeDelta_);
    t.Field("pivot", &UIRect::pivot_);
}

void UIRect::SetPivot(Vec2 v) {
    // Taken before the pivot changes, so the lower left offset holds and the position moves
    // instead.
    const Vec2 lo = offsetMin();
    pivot_ = v;
    anchoredPosition_ = lo + sizeDelta_ * pivot_;
}

void UIRect::SetOffsetMin(Vec2 v) {
    const Vec2 hi = offsetMax();
    // The upper right offset stays: at 50, with v = -30 and pivot 0.5, the size is 80 and the
    // position 10.
    sizeDelta_ = hi - v;
    anchoredPosition_ = v + sizeDelta_ * pivot_;
}

void UIRect::SetOffsetMax(Vec2 v) {
    const Vec2 lo = offsetMin();
    sizeDelta_ = v - lo;
    anchoredPosition_ = lo + sizeDelta_ * pivot_;
}

ScreenRect UIRect::screenRect() const { return Resolve(object()).rect; }

Vec2 UIRect::rectSize() const {
    const Frame f = Resolve(object());
    // A zero scale squashes the rectangle to nothing; its size in units is then 0 as well.
    const Vec2 size = f.rect.size();
    return {f.unit.x > 0.0f ? size.x / f.unit.x : 0.0f, f.unit.y > 0.0f ? size.y / f.unit.y : 0.0f};
}

ScreenRect UIRect::ScreenRectOf(const GameObject& object) { return Resolve(object).rect; }

}  // namespace engine
