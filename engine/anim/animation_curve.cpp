/*
 * Stores a curve's keys in time order and reads the value between them. The constructor's sort and
 * AddKey's insertion keep the order that the binary search in Evaluate depends on.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Keyframe> WithInterpolation(std::vector<Keyframe> keys, KeyInterpolation interpolation) {
    // Replaces any interpolation the keys came with.
    for (Keyframe& k : keys) k.interpolation = interpolation;
    return keys;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(std::vector<Keyframe> keys) {
    return AnimationCurve(WithInterpolation(std::move(keys), KeyInterpolation::linear));
}

AnimationCurve AnimationCurve::Constant(std::vector<Keyframe> keys) {
    return AnimationCurve(WithInterpolation(std::move(keys), KeyInterpolation::constant));
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time < keys_.front().time) return keys_.front().value;
    // The last key at or before `time`: at a jump (two keys at one time) the later one wins.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // There is a key before `next`, since times before the first key returned above.
    const Keyframe& from = *(next - 1);
    if (next == keys_.end() || from.interpolation == KeyInterpolation::constant) return from.value;
    // Above 0, because `next` is later than `time` and `from` is not. Keys {1, 10} and {3, 20} at
    // time 1.5 give f = 0.25 and the value 12.5.
    const float span = next->time - from.time;
    const float f = (time - from.time) / span;
    return from.value + (next->value - from.value) * f;
}

}  // namespace engine
