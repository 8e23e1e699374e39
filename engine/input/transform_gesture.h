#pragma once
// A transform gesture on the touch area: a one-finger drag reports its position change
// (when `translation` is on), a two-finger pinch its scale factor (when `scaling` is on;
// the mouse wheel over the area pinches too, by `wheelStep` per notch). Movement below
// `threshold` pixels after the touches settle is ignored, so a resting finger raises
// nothing; from then on every move raises "transformed".

#include "engine/input/gesture.h"
#include "engine/input/gesture_event.h"

namespace engine {

class TransformGesture : public BehaviourOf<TransformGesture, Gesture> {
public:
    bool translation = true;
    bool scaling = true;
    float threshold = 5.0f;
    float wheelStep = 1.1f;

    GestureEvent<TransformEventArgs> transformed;

    static void Reflect(TypeBuilder<TransformGesture>& t);

    // Raise "transformed" with this change, if the gesture is enabled and reports that kind
    // of change; the gesture service uses them for injected gestures. Return whether raised.
    bool Drag(Vec2 deltaPosition);
    bool Pinch(float factor);

    void Wheel(float notches) override;

protected:
    void Began(int id, Vec2 position, double time) override;
    void Moved(int id, Vec2 previous, double time) override;
    void Ended(int id, Vec2 position, double time) override;
    void Reset() override;

private:
    void Settle();
    float Spread() const;

    Vec2 dragStart_{0.0f};
    float spreadStart_ = 0.0f;
    bool started_ = false;
};

}  // namespace engine
