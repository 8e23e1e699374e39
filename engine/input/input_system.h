#pragma once
// The input service: the front end feeds pointer and wheel events at any time; they
// are queued and handed out in the frame's input phase, in arrival order, to the
// listeners (the UI event system, the gestures) by priority.
//
//   scene.Service<InputSystem>().Feed(PointerEvent{0, PointerPhase::down, {100, 200}});
//   scene.Step(dt);   // listeners see the press now
//
// A listener that takes a press owns that pointer until it lifts: its moves and its
// release go to that listener only. Pointers nobody took reach every listener.

#include <map>
#include <variant>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/pointer_event.h"

namespace engine {

class PointerListener {
public:
    virtual ~PointerListener() = default;
    // Returns true on a press to take the pointer; the result of moves and releases is ignored.
    virtual bool OnPointer(const PointerEvent& event) = 0;
    // Returns true to stop the turn reaching listeners of a later priority.
    virtual bool OnWheel(const WheelEvent&) { return false; }
};

class InputSystem : public Service {
public:
    explicit InputSystem(Scene& scene);

    void Feed(const PointerEvent& event);
    void Feed(const WheelEvent& event);

    // Lower priorities hear events first; equal priorities in the order they were added.
    // Listeners are services or otherwise live as long as the scene.
    void AddListener(PointerListener& listener, int priority);
    void RemoveListener(PointerListener& listener);

    // Positions of the pointers that are down, as of the events delivered so far.
    const std::map<int, Vec2>& pointersDown() const { return down_; }
    std::size_t queuedCount() const { return queue_.size(); }

private:
    struct Entry {
        PointerListener* listener;
        int priority;
    };

    void Deliver();
    void DeliverPointer(const PointerEvent& event);
    void DeliverWheel(const WheelEvent& event);

    Scene& scene_;
    std::vector<std::variant<PointerEvent, WheelEvent>> queue_;
    std::vector<Entry> listeners_;
    std::map<int, Vec2> down_;
    std::map<int, PointerListener*> owners_;
};

}  // namespace engine
