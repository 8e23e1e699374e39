#pragma once
// A tap on the gesture's touch area: one touch that lifts within `timeLimit` seconds
// and `distanceLimit` pixels of where it went down raises "tapped". A second touch
// while it is down spoils the tap.

#include "engine/input/gesture.h"
#include "engine/input/gesture_event.h"

namespace engine {

class TapGesture : public BehaviourOf<TapGesture, Gesture> {
public:
    float distanceLimit = 20.0f;
    float timeLimit = 1.0f;

    GestureEvent<TapEventArgs> tapped;

    static void Reflect(TypeBuilder<TapGesture>& t);

    // Raises "tapped" as a tap at `position` would, if the gesture is enabled; the gesture
    // service uses it for injected taps. Returns whether it was raised.
    bool Tap(Vec2 position);

protected:
    void Began(int id, Vec2 position, double time) override;
    void Moved(int id, Vec2 previous, double time) override;
    void Ended(int id, Vec2 position, double time) override;
    void Reset() override;

private:
    Vec2 start_{0.0f};
    double startTime_ = 0.0;
    bool spoiled_ = false;
};

}  // namespace engine
