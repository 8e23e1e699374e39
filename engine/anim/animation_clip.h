#pragma once
// An animation clip: authored, shared data. Keyframed curves on the animator's
// object and its descendants, and animation events that call a registered
// operation on the behaviours of the animator's object at a clip time.
//
//   auto clip = std::make_shared<AnimationClip>("Blink", 1.0f, ClipWrap::loop);
//   clip->AddCurve(CurveBinding::Active("Light"), AnimationCurve::Constant({{0, 1}, {0.5f, 0}}));
//   clip->AddEvent(1.0f, "Tick");   // at the very end: once per loop

#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/curve_binding.h"
#include "engine/core/value.h"

namespace engine {

enum class ClipWrap { once, loop };

struct ClipCurve {
    CurveBinding binding;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string operation;  // registered operation name
    Value argument;         // none: the operation is called without one
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, ClipWrap wrap = ClipWrap::once);

    const std::string& name() const { return name_; }
    // Length in seconds; a clip of length 0 or less plays as a clip of 1 s.
    float length() const { return length_; }
    float playLength() const { return length_ > 0.0f ? length_ : 1.0f; }
    ClipWrap wrap() const { return wrap_; }

    AnimationClip& AddCurve(CurveBinding binding, AnimationCurve curve);
    // Events are kept in time order; events at one time keep the order they were added in.
    AnimationClip& AddEvent(float time, std::string operation, Value argument = {});

    const std::vector<ClipCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_ = 1.0f;
    ClipWrap wrap_ = ClipWrap::once;
    std::vector<ClipCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
