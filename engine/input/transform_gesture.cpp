/*
 * Turns touch moves into drag offsets and pinch factors, each measured from the previous
 * positions. Every press or release goes through Settle, which takes a new starting point and
 * makes the threshold apply again. Touches, wheel turns and injections all end in Drag or Pinch,
 * where the enabled state and the two switches are checked.
 */
#include "engine/input/transform_gesture.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

void TransformGesture::Reflect(TypeBuilder<TransformGesture>& t) {
    t.Field("translation", &TransformGesture::translation);
    t.Field("scaling", &TransformGesture::scaling);
    t.Field("threshold", &TransformGesture::threshold);
    t.Field("wheelStep", &TransformGesture::wheelStep);
}

bool TransformGesture::Drag(Vec2 deltaPosition) {
    if (!isActiveAndEnabled() || !translation) return false;
    transformed.Raise(*this, TransformEventArgs{deltaPosition, 1.0f});
    return true;
}

bool TransformGesture::Pinch(float factor) {
    if (!isActiveAndEnabled() || !scaling || !(factor > 0.0f) || !std::isfinite(factor)) return false;
    transformed.Raise(*this, TransformEventArgs{Vec2{0.0f}, factor});
    return true;
}

// Using a power makes opposite turns cancel: at 1.1 per notch, 2 notches give 1.21 and -2 give
// about 0.826.
void TransformGesture::Wheel(float notches) { Pinch(std::pow(wheelStep, notches)); }

void TransformGesture::Began(int, Vec2, double) { Settle(); }

void TransformGesture::Ended(int, Vec2, double) { Settle(); }

void TransformGesture::Reset() { started_ = false; }

// A change in the number of touches starts a new movement from where they are now.
void TransformGesture::Settle() {
    started_ = false;
    // With three or more touches no start is taken, and Moved ignores them until one or two
    // remain.
    if (touches().size() == 1) dragStart_ = touches().begin()->second;
    if (touches().size() == 2) spreadStart_ = Spread();
}

// Needs at least two held touches; it measures between the two lowest ids.
float TransformGesture::Spread() const {
    const Vec2 a = touches().begin()->second;
    const Vec2 b = std::next(touches().begin())->second;
    return glm::distance(a, b);
}

void TransformGesture::Moved(int id, Vec2 previous, double) {
    if (touches().size() == 1) {
        const Vec2 now = touches().at(id);
        if (!started_) {
            // With a threshold of 5, a press at x = 100 that moves to 103 raises nothing; at 108
            // the first event reports 8.
            if (glm::distance(now, dragStart_) <= threshold) return;
            started_ = true;
            // The first event carries the whole way since the press, so nothing is lost.
            previous = dragStart_;
        }
        if (now != previous) Drag(now - previous);
        return;
    }
    if (touches().size() != 2) return;
    const float spread = Spread();
    const Vec2 other = id == touches().begin()->first ? std::next(touches().begin())->second
                                                       : touches().begin()->second;
    // One touch moves per event, so the earlier spread runs from its previous position to the
    // other finger.
    float before = glm::distance(previous, other);
    if (!started_) {
        if (std::abs(spread - spreadStart_) <= threshold) return;
        started_ = true;
        // The first factor covers the whole change: a spread of 100 that grows to 104 and then 110
        // raises one event of 1.1.
        before = spreadStart_;
    }
    // Fingers on the same point give a spread of 0, which has no usable ratio.
    if (before > 0.0f && spread > 0.0f && spread != before) Pinch(spread / before);
}

}  // namespace engine
