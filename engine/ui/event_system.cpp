/*
 * Turns raw pointer events into callbacks on UI objects. Down finds the graphic under the pointer
 * and fixes the targets for press, click and drag in a Press kept under the pointer id; Move and
 * Up look that entry up and ignore pointers without one. Targets are thus chosen once, at the
 * press, and only the object under the pointer is looked up again. DragControl delivers a whole
 * drag without touching presses_, and CheckClickable uses the same hit test and handler search to
 * predict a click.
 */
#include "engine/ui/event_system.h"

#include <glm/geometric.hpp>

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_order.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Disabled handlers don't count, so the search in HandlerObject goes on to the parent.
template <class... I>
bool Handles(const GameObject& o) {
    for (const auto& b : o.behaviours()) {
        if (b->isActiveAndEnabled() && ((dynamic_cast<I*>(b.get()) != nullptr) || ...)) return true;
    }
    return false;
}

// The first object from `from` up its parents with an enabled handler of any of the interfaces.
template <class... I>
Ref<GameObject> HandlerObject(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->parent()) {
        if (Handles<I...>(*o)) return o->handle();
    }
    return {};
}

// Calls `fn` on every enabled behaviour of `target` that implements I, each under the
// scene's fault guard; behaviours disabled by an earlier one in the same pass are skipped.
template <class I, class F>
void Execute(Scene& scene, const Ref<GameObject>& target, const char* callback, F&& fn) {
    GameObject* o = target.Get();
    if (o == nullptr) return;
    // Receivers are gathered as handles before any is called, because a callback may add, remove
    // or destroy behaviours of this object while the pass runs.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& b : o->behaviours()) {
        if (dynamic_cast<I*>(b.get()) != nullptr) receivers.push_back(b->handle());
    }
    for (const Ref<Behaviour>& r : receivers) {
        Behaviour* b = r.Get();
        if (b == nullptr || !b->isActiveAndEnabled()) continue;
        scene.Guard(*b, callback, [&] { fn(*dynamic_cast<I*>(b)); });
    }
}

std::string Quoted(const GameObject& o) { return "'" + o.name() + "'"; }

// The pointer id of drags the keyboard makes, apart from every touch and mouse button.
constexpr int keyboardPointerId = -100;

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {
    scene_.Service<InputSystem>().AddListener(*this, listenerPriority);
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    const std::vector<Graphic*> drawn = GraphicsInDrawOrder(scene_);
    // The last graphic drawn lies on top, so walking backwards gives the topmost first.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if ((*it)->receivesTouches() && (*it)->screenRect().Contains(screenPoint)) hits.push_back(*it);
    }
    return hits;
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) const {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

Ref<GameObject> EventSystem::ObjectAt(Vec2 point) const {
    Graphic* g = Raycast(point);
    return g != nullptr ? g->object().handle() : Ref<GameObject>{};
}

bool EventSystem::OnPointer(const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::down:
            Down(e);
            // True only when the press landed on a graphic and was recorded; a press on empty
            // screen is left to the other listeners.
            return presses_.contains(e.id);
        case PointerPhase::move:
            Move(e);
            break;
        case PointerPhase::up:
            Up(e);
            break;
    }
    return false;
}

void EventSystem::Down(const PointerEvent& e) {
    // A press left over under the same id is dropped without a release callback.
    presses_.erase(e.id);
    const Ref<GameObject> hit = ObjectAt(e.position);
    if (!hit) return;
    Press& p = presses_[e.id];
    p.data.pointerId = e.id;
    p.data.position = p.data.pressPosition = p.last = e.position;
    p.data.time = e.time;
    p.data.pressedObject = p.data.currentObject = hit;
    p.downTarget = HandlerObject<IPointerDown>(hit.Get());
    p.clickTarget = HandlerObject<IPointerClick>(hit.Get());
    p.dragTarget = HandlerObject<IBeginDrag, IDrag, IEndDrag>(hit.Get());
    // Without a press handler the click target stands in, so its IPointerUp handlers still hear
    // the release.
    if (!p.downTarget) p.downTarget = p.clickTarget;
    // Handlers get a copy, which stays valid even if this entry leaves presses_ while they run.
    const PointerEventData data = p.data;
    Execute<IPointerDown>(scene_, p.downTarget, "OnPointerDown", [&](IPointerDown& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(const PointerEvent& e) {
    auto it = presses_.find(e.id);
    if (it == presses_.end()) return;
    Press& p = it->second;
    // Taken before p.last is overwritten, so it spans one event, while the threshold below is
    // measured from the press itself.
    p.data.delta = e.position - p.last;
    p.data.position = p.last = e.position;
    p.data.time = e.time;
    p.data.currentObject = ObjectAt(e.position);
    // From a press at (100, 100), a move to (106, 108) is exactly 10 pixels and does not begin a
    // drag; (107, 108) does. Once set, dragging stays set even if the pointer returns.
    const bool begins = !p.data.dragging && glm::distance(e.position, p.data.pressPosition) > dragThreshold_;
    if (begins) p.data.dragging = true;
    if (!p.data.dragging) return;
    const PointerEventData data = p.data;
    const Ref<GameObject> target = p.dragTarget;
    if (begins) Execute<IBeginDrag>(scene_, target, "OnBeginDrag", [&](IBeginDrag& h) { h.OnBeginDrag(data); });
    Execute<IDrag>(scene_, target, "OnDrag", [&](IDrag& h) { h.OnDrag(data); });
}

void EventSystem::Up(const PointerEvent& e) {
    auto it = presses_.find(e.id);
    if (it == presses_.end()) return;
    // Taken out of the map before any handler runs, so the pointer id is already free for a new
    // press.
    Press p = std::move(it->second);
    presses_.erase(it);
    p.data.delta = e.position - p.last;
    p.data.position = e.position;
    p.data.time = e.time;
    p.data.currentObject = ObjectAt(e.position);
    const PointerEventData data = p.data;
    Execute<IPointerUp>(scene_, p.downTarget, "OnPointerUp", [&](IPointerUp& h) { h.OnPointerUp(data); });
    // Handlers are compared, not graphics: pressing a button's label and releasing over its icon
    // still clicks when both lead up to the same button.
    if (!data.dragging && p.clickTarget && HandlerObject<IPointerClick>(data.currentObject.Get()) == p.clickTarget) {
        Execute<IPointerClick>(scene_, p.clickTarget, "OnPointerClick", [&](IPointerClick& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        Execute<IEndDrag>(scene_, p.dragTarget, "OnEndDrag", [&](IEndDrag& h) { h.OnEndDrag(data); });
    }
}

// Skips both the hit test and the drag threshold: handlers are searched from the control itself,
// so a graphic covering it makes no difference. Callbacks come as press, begin, drag, release,
// end, the order a pointer gives.
void EventSystem::DragControl(GameObject& control, Vec2 from, Vec2 to) {
    PointerEventData data;
    data.pointerId = keyboardPointerId;
    data.position = data.pressPosition = from;
    data.time = scene_.time().time;
    data.pressedObject = data.currentObject = control.handle();
    const Ref<GameObject> downTarget = HandlerObject<IPointerDown>(&control);
    const Ref<GameObject> dragTarget = HandlerObject<IBeginDrag, IDrag, IEndDrag>(&control);
    Execute<IPointerDown>(scene_, downTarget, "OnPointerDown", [&](IPointerDown& h) { h.OnPointerDown(data); });
    data.dragging = true;
    data.delta = to - from;
    data.position = to;
    Execute<IBeginDrag>(scene_, dragTarget, "OnBeginDrag", [&](IBeginDrag& h) { h.OnBeginDrag(data); });
    Execute<IDrag>(scene_, dragTarget, "OnDrag", [&](IDrag& h) { h.OnDrag(data); });
    // The release happens where the drag ended, so there is no further movement to report.
    data.delta = Vec2(0.0f);
    Execute<IPointerUp>(scene_, downTarget, "OnPointerUp", [&](IPointerUp& h) { h.OnPointerUp(data); });
    Execute<IEndDrag>(scene_, dragTarget, "OnEndDrag", [&](IEndDrag& h) { h.OnEndDrag(data); });
}

// Tests run from the control's own state to what lies over it, and the first failure supplies the
// reason. An object without a Selectable goes straight to the hit test.
ClickCheck EventSystem::CheckClickable(const GameObject& control) const {
    ClickCheck check;
    check.point = UIRect::ScreenRectOf(control).center();
    if (!control.activeInHierarchy()) {
        const GameObject* off = &control;
        // The walk goes on to the root, so the outermost inactive object is named: reactivating
        // anything below it would not be enough.
        for (const GameObject* o = &control; o != nullptr; o = o->parent()) {
            if (!o->activeSelf()) off = o;
        }
        check.reason = off == &control ? Quoted(control) + " is inactive"
                                       : Quoted(control) + " is inactive (its parent " + Quoted(*off) + " is inactive)";
        return check;
    }
    if (const Selectable* s = control.GetBehaviour<Selectable>()) {
        if (!s->enabled()) {
            check.reason = Quoted(control) + " has its " + s->Type().name + " disabled";
            return check;
        }
        if (!s->interactable()) {
            check.reason = Quoted(control) + " is not interactable";
            return check;
        }
    }
    GameObject* hit = ObjectAt(check.point).Get();
    if (hit == nullptr) {
        check.reason = "nothing at the centre of " + Quoted(control) + " receives touches";
        return check;
    }
    const bool inside = hit == &control || hit->IsChildOf(control);
    // A click handler between the hit and the control would take the click for itself.
    const Ref<GameObject> handler = HandlerObject<IPointerClick>(hit);
    const GameObject* h = handler.Get();
    // A hit on the control's label counts unless a nested click handler sits between them. No
    // handler at all, or one above the control, also counts, so controls that take no clicks, such
    // as those only dragged, can pass.
    const bool reaches = inside && (h == nullptr || h == &control || !h->IsChildOf(control));
    if (!reaches) {
        check.blocker = hit->handle();
        check.reason = Quoted(control) + " is covered by " + Quoted(*hit);
        return check;
    }
    check.clickable = true;
    return check;
}

}  // namespace engine
