/*
 * Fills an animation clip through calls that return the clip itself, so that they can be chained.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <utility>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, ClipWrap wrap)
    : name_(std::move(name)), length_(length), wrap_(wrap) {}

AnimationClip& AnimationClip::AddCurve(CurveBinding binding, AnimationCurve curve) {
    curves_.push_back({std::move(binding), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string operation, Value argument) {
    // Lands after events of equal time: adding 1.0 to 0.5, 1.0, 2.0 inserts it just before the
    // 2.0.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(operation), std::move(argument)});
    return *this;
}

}  // namespace engine
