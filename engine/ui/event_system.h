#pragma once
// The UI event system: routes each pointer to the topmost active graphic that receives
// touches under it (see ui_order.h for what is on top), and delivers to the behaviours
// that implement the pointer interfaces (pointer_handlers.h):
//   press            -> IPointerDown on the object found from the graphic upwards;
//   release          -> IPointerUp there, wherever the pointer is by then;
//   click            -> IPointerClick, at the release, when the pointer is still over the
//                       object that took the press and never moved beyond the threshold;
//   move beyond the threshold -> IBeginDrag, then IDrag on every move, and IEndDrag at
//                       the release, all on the object found at the press.
// A press on a touch-receiving graphic belongs to the UI, so it never reaches a gesture.
//
// It also answers the questions tools ask: what is the topmost touch receiver at a point,
// and why a control can't be clicked.

#include <map>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

// Whether a click at `point` would reach a control, and if not, why.
struct ClickCheck {
    bool clickable = false;
    std::string reason;          // empty when clickable: "'btn_Scan' is not interactable", ...
    Vec2 point{0.0f};            // where the click would land: the control's centre
    Ref<GameObject> blocker;     // the object in the way when covered
};

class EventSystem : public Service, public PointerListener {
public:
    static constexpr int listenerPriority = 0;

    explicit EventSystem(Scene& scene);

    // The topmost touch-receiving graphic at a screen point, or nullptr.
    Graphic* Raycast(Vec2 screenPoint) const;
    // All touch-receiving graphics at the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;

    // Would a click at the centre of `control` (a button's object, say) reach it?
    ClickCheck CheckClickable(const GameObject& control) const;

    bool OnPointer(const PointerEvent& event) override;

    // A drag that the keyboard makes on `control`: a press at `from`, a drag to `to` and the
    // release there, delivered to the control's handlers as a pointer's would be, however
    // short the way.
    void DragControl(GameObject& control, Vec2 from, Vec2 to);

private:
    struct Press {
        PointerEventData data;
        Ref<GameObject> downTarget;   // heard the press, hears the release
        Ref<GameObject> clickTarget;  // would hear the click
        Ref<GameObject> dragTarget;   // hears the drag
        Vec2 last{0.0f};
    };

    void Down(const PointerEvent& e);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e);
    Ref<GameObject> ObjectAt(Vec2 point) const;

    Scene& scene_;
    // Pixels a pointer may move from its press before it drags (and can no longer click).
    float dragThreshold_ = 10.0f;
    std::map<int, Press> presses_;
};

}  // namespace engine
