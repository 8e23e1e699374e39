/*
 * Plays a script's touches by feeding pointer events to the input service and running frames to
 * deliver them. Click, Down, Up and Drag share one order: find the object behind the node, refuse
 * if the touch cannot be made, then feed and run. A refusal comes before the first event, so it
 * leaves input untouched and uses no frame. Whether the finger is down is asked of the input
 * service, not remembered here, so a press carries over from Down to a later Up.
 */
#include "runner/scenario/ui_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "runner/scenario/lexical.h"
#include "runner/scenario/members.h"

namespace runner {

namespace {

// Scripts touch with one finger.
constexpr int kFinger = 0;

// Moves of a drag before the release.
constexpr int kDragMoves = 3;

// A behaviour stands for the object it sits on, so a script may name either. Other kinds give
// null, which callers turn into an error.
engine::GameObject* ObjectOf(const Node& node) {
    if (node.kind == Node::Kind::object) return node.object;
    if (node.kind == Node::Kind::behaviour) return &node.behaviour->object();
    return nullptr;
}

std::string NotAControl(const Node& node, const std::string& what) {
    return Quote(what) + " is not a UI control: it is " + Describe(node);
}

// Where a press on the control goes: a slider's handle, else the control's centre.
engine::Vec2 PressPoint(const engine::GameObject& control) {
    if (const auto* slider = control.GetBehaviour<engine::Slider>()) return slider->handleCenter();
    return engine::UIRect::ScreenRectOf(control).center();
}

}  // namespace

// The scene is held by reference and must outlive the driver. runFrame must hold a function, since
// calling an empty std::function throws.
UiDriver::UiDriver(engine::Scene& scene, std::function<void()> runFrame)
    : scene_(scene), runFrame_(std::move(runFrame)) {}

// Stamps the event with the scene's current time and runs no frame, so events fed back to back
// carry the same time.
void UiDriver::Feed(engine::PointerPhase phase, engine::Vec2 point) {
    engine::PointerEvent event;
    event.id = kFinger;
    event.phase = phase;
    event.position = point;
    event.time = scene_.time().time;
    scene_.Service<engine::InputSystem>().Feed(event);
}

// Looks for the topmost graphic at the point and accepts it if it belongs to the control.
std::string UiDriver::Obstacle(const engine::GameObject& control, engine::Vec2 point) const {
    auto& events = scene_.Service<engine::EventSystem>();
    // An inactive control is answered first, with the event system's own reason, rather than as a
    // miss or a cover by whatever lies at that point.
    if (!control.activeInHierarchy()) return events.CheckClickable(control).reason;
    const engine::Graphic* hit = events.Raycast(point);
    if (hit == nullptr) return "nothing at the centre of " + Quote(control.name()) + " receives touches";
    const engine::GameObject& top = hit->object();
    // A hit on a child counts as reaching the control: a label lying on its button does not cover
    // it.
    if (&top != &control && !top.IsChildOf(control)) {
        return Quote(control.name()) + " is covered by " + Quote(top.name());
    }
    return {};
}

// Uses the point CheckClickable reports, not PressPoint, so the press lands where the check was
// made.
std::string UiDriver::Click(const Node& node, const std::string& what) {
    const engine::GameObject* control = ObjectOf(node);
    if (control == nullptr) return NotAControl(node, what);
    const engine::ClickCheck check = scene_.Service<engine::EventSystem>().CheckClickable(*control);
    if (!check.clickable) return "cannot click " + Quote(what) + ": " + check.reason;
    // Both events go in before the frame runs, so press and release arrive together.
    Feed(engine::PointerPhase::down, check.point);
    Feed(engine::PointerPhase::up, check.point);
    runFrame_();
    return {};
}

// Leaves the finger down on return. Until Up releases it, another Down or a Drag is refused.
std::string UiDriver::Down(const Node& node, const std::string& what) {
    const engine::GameObject* control = ObjectOf(node);
    if (control == nullptr) return NotAControl(node, what);
    if (scene_.Service<engine::InputSystem>().pointersDown().contains(kFinger)) {
        return "cannot press " + Quote(what) + ": the finger is already down (release it with 'up')";
    }
    const engine::Vec2 point = PressPoint(*control);
    if (std::string obstacle = Obstacle(*control, point); !obstacle.empty()) {
        return "cannot press " + Quote(what) + ": " + obstacle;
    }
    Feed(engine::PointerPhase::down, point);
    runFrame_();
    return {};
}

// The control only decides where the release happens. It need not be the one that was pressed, and
// may be covered, as Obstacle is not asked.
std::string UiDriver::Up(const Node& node, const std::string& what) {
    const engine::GameObject* control = ObjectOf(node);
    if (control == nullptr) return NotAControl(node, what);
    if (!scene_.Service<engine::InputSystem>().pointersDown().contains(kFinger)) {
        return "cannot release on " + Quote(what) + ": nothing is pressed ('down' first)";
    }
    Feed(engine::PointerPhase::up, PressPoint(*control));
    runFrame_();
    return {};
}

// Works on the object's slider, even if the node names another behaviour of that object. After the
// press there is no early return, so the release always follows.
std::string UiDriver::Drag(const Node& node, const std::string& what, float value) {
    engine::GameObject* object = ObjectOf(node);
    engine::Slider* slider = object != nullptr ? object->GetBehaviour<engine::Slider>() : nullptr;
    if (slider == nullptr) {
        return Quote(what) + " is not a slider: it is " + (node.kind == Node::Kind::none ? "none" : Describe(node));
    }
    if (scene_.Service<engine::InputSystem>().pointersDown().contains(kFinger)) {
        return "cannot drag " + Quote(what) + ": the finger is already down (release it with 'up')";
    }
    const engine::Vec2 from = slider->handleCenter();
    if (std::string obstacle = Obstacle(*object, from); !obstacle.empty()) {
        return "cannot drag " + Quote(what) + ": " + obstacle;
    }
    // Both ends are fixed before the press, so the path does not shift when the handle starts to
    // follow the finger.
    const engine::Vec2 to = slider->ScreenPointForValue(value);
    Feed(engine::PointerPhase::down, from);
    runFrame_();
    // Moves go in equal steps: from x = 100 to x = 400 they land at about 200, 300 and 400. The
    // last one reaches the end point, so the release adds no jump. The casts matter, as integer
    // division would give 0 for the first two steps.
    for (int i = 1; i <= kDragMoves; ++i) {
        Feed(engine::PointerPhase::move,
             from + (to - from) * (static_cast<float>(i) / static_cast<float>(kDragMoves)));
        runFrame_();
    }
    Feed(engine::PointerPhase::up, to);
    runFrame_();
    return {};
}

}  // namespace runner
