#pragma once
// The gesture service: takes the touches that go down on a gesture's touch area, hands
// them to the gestures there, and delivers gestures injected by tests and the scenario
// runner. It listens to the input service after the UI, so a touch on a UI control never
// reaches a gesture.
//
// Whether a screen point hits an object's touch area is decided by the touch-area test
// that the front end installs (a camera ray against the physics world's colliders); until
// one is installed no touch reaches a gesture.

#include <functional>
#include <map>
#include <variant>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/gesture.h"
#include "engine/input/input_system.h"

namespace engine {

class TapGesture;
class TransformGesture;

// True when `screenPoint` lies on the touch area of `area` (the object carrying the gesture).
using TouchAreaTest = std::function<bool(const GameObject& area, Vec2 screenPoint)>;

class GestureSystem : public Service, public PointerListener {
public:
    // Heard after the UI event system (priority 0).
    static constexpr int listenerPriority = 10;

    explicit GestureSystem(Scene& scene);

    void SetTouchAreaTest(TouchAreaTest test) { test_ = std::move(test); }

    // Gestures announce themselves while enabled.
    void Register(Gesture& gesture);
    void Unregister(Gesture& gesture);

    // One gesture event for every enabled gesture of the kind (taps for tap gestures, drags
    // for transform gestures that report translation, pinches for those that report
    // scaling), raised in the next frame's input phase. Return how many such gestures
    // are enabled now; a pinch factor that is not a positive number is refused (0).
    std::size_t InjectTap();
    std::size_t InjectDrag(Vec2 deltaPosition);
    std::size_t InjectPinch(float factor);

    bool OnPointer(const PointerEvent& event) override;
    bool OnWheel(const WheelEvent& event) override;

private:
    struct TapInjection {};
    struct DragInjection {
        Vec2 delta;
    };
    struct PinchInjection {
        float factor;
    };
    using Injection = std::variant<TapInjection, DragInjection, PinchInjection>;

    // Whether `g` takes this kind of injected event.
    static bool Accepts(Gesture& g, const Injection& injection);
    std::vector<Gesture*> Enabled() const;
    std::vector<Gesture*> HitAt(Vec2 point);
    std::size_t Count(const Injection& injection) const;
    void DeliverInjections();

    Scene& scene_;
    TouchAreaTest test_;
    bool warnedNoTest_ = false;
    std::vector<Ref<Gesture>> gestures_;
    std::map<int, std::vector<Ref<Gesture>>> owners_;
    std::vector<Injection> injections_;
};

}  // namespace engine
