#pragma once
// A scene with a 1000 x 2000 pixel screen and a canvas laid out for that size (one
// unit per pixel), helpers to build UI objects, and touches fed through the input
// service one frame at a time.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_rect.h"

namespace engine::testing {

// Writes every pointer notification it hears as "<object>.<kind>".
class TouchLog : public BehaviourOf<TouchLog>, public IPointerDown, public IPointerUp, public IPointerClick,
                 public IBeginDrag, public IDrag, public IEndDrag {
public:
    std::vector<std::string>* journal = nullptr;

    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("beginDrag"); }
    void OnDrag(const PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("endDrag"); }

private:
    void Note(const char* kind) {
        if (journal != nullptr) journal->push_back(object().name() + "." + kind);
    }
};

class UiFixture {
public:
    UiFixture() {
        scene.log().SetEcho(false);
        scene.Service<ScreenService>().screen().SetSize(1000, 2000);
        canvasObject = &scene.CreateObject("Canvas");
        Canvas& c = canvasObject->AddBehaviour<Canvas>();
        c.referenceResolution = Vec2{1000.0f, 2000.0f};
    }

    // A UI object with a rectangle of `size` centred at `center` (canvas units from the
    // parent's lower left when anchored there; see the anchors below).
    GameObject& Rect(const std::string& name, GameObject* parent, Vec2 center, Vec2 size) {
        GameObject& o = scene.CreateObject(name, parent != nullptr ? parent : canvasObject);
        UIRect& r = o.AddBehaviour<UIRect>();
        r.SetAnchors(Vec2{0.0f}, Vec2{0.0f});
        r.SetAnchoredPosition(center);
        r.SetSizeDelta(size);
        return o;
    }

    // The same with an image that receives touches.
    GameObject& Panel(const std::string& name, GameObject* parent, Vec2 center, Vec2 size) {
        GameObject& o = Rect(name, parent, center, size);
        o.AddBehaviour<Image>();
        return o;
    }

    void Feed(int id, PointerPhase phase, Vec2 at) {
        scene.Service<InputSystem>().Feed(PointerEvent{id, phase, at, scene.time().time});
        Frame();
    }
    void Down(Vec2 at, int id = 0) { Feed(id, PointerPhase::down, at); }
    void Move(Vec2 at, int id = 0) { Feed(id, PointerPhase::move, at); }
    void Up(Vec2 at, int id = 0) { Feed(id, PointerPhase::up, at); }
    void Tap(Vec2 at) {
        Down(at);
        Up(at);
    }
    void Frame() { scene.Step(1.0f / 60.0f); }

    EventSystem& events() { return scene.Service<EventSystem>(); }

    std::vector<std::string> journal;  // before the scene: teardown may still write to it
    Scene scene;
    GameObject* canvasObject = nullptr;
};

}  // namespace engine::testing
