#pragma once
// Base of the touch gestures. A gesture sits on an object whose touch area (a sphere
// collider, as the gesture service's touch-area test decides) receives touches; while
// enabled it hears the touches that go down on that area and turns them into events.
// Disabling a gesture drops the touches it holds; it raises nothing until enabled again.

#include <map>

#include "engine/core/scene.h"

namespace engine {

class Gesture : public BehaviourOf<Gesture> {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Touches the gesture holds, by pointer id, at their last known positions.
    const std::map<int, Vec2>& touches() const { return touches_; }

    // Called by the gesture service; positions in screen pixels.
    void TouchDown(int id, Vec2 position, double time);
    void TouchMove(int id, Vec2 position, double time);
    void TouchUp(int id, Vec2 position, double time);
    virtual void Wheel(float) {}

protected:
    Gesture() = default;
    Gesture(const Gesture& other) : BehaviourOf<Gesture>(other) {}

    // Hooks of the concrete gestures; `touches()` already holds the change.
    virtual void Began(int id, Vec2 position, double time) = 0;
    virtual void Moved(int id, Vec2 previous, double time) = 0;
    virtual void Ended(int id, Vec2 position, double time) = 0;
    // Every touch was dropped (the gesture was disabled): forget any progress.
    virtual void Reset() = 0;

private:
    std::map<int, Vec2> touches_;
};

}  // namespace engine
