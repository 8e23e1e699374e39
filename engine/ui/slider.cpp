/*
 * Turns presses, drags, setter calls and registry writes into one value and shows it by moving
 * anchors. Pointer positions become a fraction of the slide area, then a value; from there each
 * change goes through Set, which clamps, redraws and notifies. Awake clamps and redraws too, but
 * raises no event.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue_, &Slider::RangeWritten);
    t.Field("maxValue", &Slider::maxValue_, &Slider::RangeWritten);
    t.Field("value", &Slider::value_, &Slider::ValueWritten);
    t.Field("wholeNumbers", &Slider::wholeNumbers_, &Slider::WholeNumbersWritten);
    t.Field("direction", &Slider::direction);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Clamped(float v) const {
    // NaN and infinity fall back to the last accepted value, as a NaN would pass through the
    // clamp.
    if (!std::isfinite(v)) v = committed_;
    // std::clamp needs ordered bounds, so the ends are sorted here as well.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    // Compared with committed_, because a registry write has already overwritten value_ by the
    // time this runs.
    const float before = committed_;
    value_ = Clamped(v);
    committed_ = value_;
    // Redrawn even when the value stays: 5 in 0..10 stands at one half, but at one quarter once
    // the range is 0..20. Done before the event, so listeners find the handle in place.
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetMinValue(float v) {
    minValue_ = v;
    RangeWritten();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    RangeWritten();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    WholeNumbersWritten();
}

void Slider::RangeWritten() {
    // Setting the minimum to 5 on a 0..1 range leaves 1..5; a value of 0 then becomes 1 and the
    // event runs.
    if (minValue_ > maxValue_) std::swap(minValue_, maxValue_);
    Set(value_, true);
}

void Slider::ValueWritten() {
    const float written = value_;
    value_ = committed_;
    Set(written, true);
}

void Slider::WholeNumbersWritten() { Set(value_, true); }

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue_ + (maxValue_ - minValue_) * n); }

void Slider::Awake() {
    Selectable::Awake();
    committed_ = value_ = Clamped(value_);
    UpdateVisuals();
}

int Slider::axis() const {
    return direction == SliderDirection::leftToRight || direction == SliderDirection::rightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::rightToLeft || direction == SliderDirection::topToBottom;
}

// Falls back from the handle's parent to the fill's parent, then to the slider's own rectangle.
ScreenRect Slider::slideArea() const {
    if (const UIRect* h = handleRect.Get(); h != nullptr && h->object().parent() != nullptr) {
        return UIRect::ScreenRectOf(*h->object().parent());
    }
    if (const UIRect* f = fillRect.Get(); f != nullptr && f->object().parent() != nullptr) {
        return UIRect::ScreenRectOf(*f->object().parent());
    }
    return UIRect::ScreenRectOf(object());
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    const float along = reversed() ? 1.0f - n : n;
    if (UIRect* h = handleRect.Get()) {
        Vec2 lo = h->anchorMin();
        Vec2 hi = h->anchorMax();
        // Both anchors meet at the value on the slider's axis; the other axis keeps its own.
        lo[a] = hi[a] = along;
        h->SetAnchors(lo, hi);
    }
    if (UIRect* f = fillRect.Get()) {
        Vec2 lo = f->anchorMin();
        Vec2 hi = f->anchorMax();
        // The fill grows from the end where the value is lowest: at 0.25 it spans 0..0.25, or
        // 0.75..1 when reversed.
        lo[a] = reversed() ? along : 0.0f;
        hi[a] = reversed() ? 1.0f : along;
        f->SetAnchors(lo, hi);
    }
}

Vec2 Slider::ScreenPointForValue(float v) const {
    const ScreenRect area = slideArea();
    const float range = maxValue_ - minValue_;
    const float n = range == 0.0f ? 0.0f : (Clamped(v) - minValue_) / range;
    // Halfway across the slider; only the component along its axis follows the value.
    Vec2 fraction{0.5f};
    fraction[axis()] = reversed() ? 1.0f - n : n;
    return area.At(fraction);
}

Vec2 Slider::handleCenter() const {
    if (const UIRect* h = handleRect.Get()) return h->screenRect().center();
    return ScreenPointForValue(value_);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Reset on each accepted press, or a press on the track would land off by the grip of an
    // earlier grab.
    gripOffset_ = 0.0f;
    if (const UIRect* h = handleRect.Get(); h != nullptr && h->screenRect().Contains(e.position)) {
        // Grabbing the handle keeps the value; only a move changes it.
        gripOffset_ = e.position[axis()] - h->screenRect().center()[axis()];
        return;
    }
    MoveTo(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) MoveTo(e.position);
}

void Slider::MoveTo(Vec2 pointer) {
    const ScreenRect area = slideArea();
    const int a = axis();
    const float length = area.size()[a];
    if (length <= 0.0f) return;
    // With an area from 100 to 300, a grip of 10 and the pointer at 260, t is (260 - 10 - 100) /
    // 200 = 0.75; reversed, the fraction is 0.25. Beyond the ends it stays at 0 or 1.
    const float t = std::clamp((pointer[a] - gripOffset_ - area.min[a]) / length, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

}  // namespace engine
