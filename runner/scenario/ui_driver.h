#pragma once
// Touches on UI controls as a finger would make them, fed to the input service so the UI
// event system routes them like any other touch. Each touch runs the frame that delivers
// it: a click one frame (press and release together), a press or a release one frame, a
// slider drag five (press on the handle, three moves to the value, release).

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/input/pointer_event.h"
#include "runner/scenario/node.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace runner {

class UiDriver {
public:
    // `runFrame` runs one frame of the app.
    UiDriver(engine::Scene& scene, std::function<void()> runFrame);

    // Each returns an empty text on success, else why the touch could not land. `what` is
    // the reference as written, for messages.
    std::string Click(const Node& control, const std::string& what);
    std::string Down(const Node& control, const std::string& what);
    std::string Up(const Node& control, const std::string& what);
    std::string Drag(const Node& slider, const std::string& what, float value);

private:
    // Why a press at `point` would not reach `control`; empty when it would.
    std::string Obstacle(const engine::GameObject& control, engine::Vec2 point) const;
    void Feed(engine::PointerPhase phase, engine::Vec2 point);

    engine::Scene& scene_;
    std::function<void()> runFrame_;
};

}  // namespace runner
