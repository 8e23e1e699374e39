#pragma once
// A UI slider: a value kept within [minValue, maxValue] (rounded when `wholeNumbers`),
// shown by a handle rectangle moving along the slide area (the handle's parent) and a
// fill rectangle growing from the start. Pressing the track jumps the value to the
// press; pressing the handle keeps the grip point, and dragging moves the value with
// the pointer. Every change of the value invokes `onValueChanged`.

#include "engine/core/type_of.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"

namespace engine {

KELVARO_ENUM(SliderDirection, leftToRight, rightToLeft, bottomToTop, topToBottom)

class Slider : public BehaviourOf<Slider, Selectable>, public IDrag {
public:
    Ref<UIRect> handleRect;
    Ref<UIRect> fillRect;
    SliderDirection direction = SliderDirection::leftToRight;
    UIValueEvent<float> onValueChanged;

    static void Reflect(TypeBuilder<Slider>& t);

    float value() const { return value_; }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Clamped to the range (and rounded); `onValueChanged` runs when the value changes.
    void SetValue(float v);
    // A range whose ends are swapped is taken the right way round; the value is kept inside.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);
    // The value as a fraction of the range; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    // Where on screen the handle's centre stands at value `v`: the scenario runner drags there.
    Vec2 ScreenPointForValue(float v) const;
    // The handle's centre now (the slider's centre without a handle).
    Vec2 handleCenter() const;

    void Awake() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void RangeWritten();
    void ValueWritten();
    void WholeNumbersWritten();
    void UpdateVisuals();
    // The rectangle the handle slides in, and the slider's axis (0 x, 1 y).
    ScreenRect slideArea() const;
    int axis() const;
    bool reversed() const;
    void MoveTo(Vec2 pointer);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    float committed_ = 0.0f;  // the value before a write through the registry
    float gripOffset_ = 0.0f;
};

}  // namespace engine
