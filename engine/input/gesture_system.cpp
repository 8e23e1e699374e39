/*
 * Hit-tests each press and remembers the gestures it reached by pointer id, so the moves and
 * release that follow go to the same gestures even when the finger leaves the area. Wheel turns
 * are hit-tested one by one and reach transform gestures only. Injected gestures skip the hit
 * test: they wait in a queue until the input phase, then go to the enabled gestures that accept
 * their kind. Gestures are stored as handles and resolved again at use, because one may be gone by
 * the next event.
 */
#include "engine/input/gesture_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/tap_gesture.h"
#include "engine/input/transform_gesture.h"

namespace engine {

GestureSystem::GestureSystem(Scene& scene) : scene_(scene) {
    scene_.Service<InputSystem>().AddListener(*this, listenerPriority);
    scene_.OnPhase(FramePhase::input, [this] { DeliverInjections(); });
}

void GestureSystem::Register(Gesture& gesture) {
    // Removing first keeps a gesture registered twice from hearing each touch and injection twice.
    Unregister(gesture);
    gestures_.push_back(gesture.handle());
}

void GestureSystem::Unregister(Gesture& gesture) {
    Gesture* target = &gesture;
    std::erase_if(gestures_, [&](const Ref<Gesture>& r) { return r.Get() == target || !r; });
    // A gesture disabled in mid-touch also leaves the lists of held pointers, so enabling it again
    // before the release does not bring the rest of that touch back to it.
    for (auto& [id, owned] : owners_) {
        std::erase_if(owned, [&](const Ref<Gesture>& r) { return r.Get() == target; });
    }
}

std::vector<Gesture*> GestureSystem::Enabled() const {
    std::vector<Gesture*> all;
    for (const Ref<Gesture>& r : gestures_) {
        if (Gesture* g = r.Get(); g != nullptr && g->isActiveAndEnabled()) all.push_back(g);
    }
    return all;
}

std::vector<Gesture*> GestureSystem::HitAt(Vec2 point) {
    std::vector<Gesture*> hit;
    if (!test_) {
        // Presses and wheel turns both come through here, so the flag keeps the log to one
        // message.
        if (!warnedNoTest_) {
            scene_.log().Write("input: no touch-area test is installed; touches do not reach gestures");
            warnedNoTest_ = true;
        }
        return hit;
    }
    // Several gestures often share one object: test each area once.
    std::map<const GameObject*, bool> tested;
    for (Gesture* g : Enabled()) {
        // Only the first gesture on an object gets a fresh entry. With a tap and a transform
        // gesture on one object, the test runs once and both use its answer.
        auto [it, fresh] = tested.try_emplace(&g->object(), false);
        if (fresh) it->second = test_(g->object(), point);
        if (it->second) hit.push_back(g);
    }
    return hit;
}

bool GestureSystem::OnPointer(const PointerEvent& e) {
    if (e.phase == PointerPhase::down) {
        std::vector<Gesture*> hit = HitAt(e.position);
        // False leaves the press to the listeners after this one.
        if (hit.empty()) return false;
        auto& owned = owners_[e.id];
        owned.clear();
        for (Gesture* g : hit) {
            owned.push_back(g->handle());
            scene_.Guard(*g, "TouchDown", [&] { g->TouchDown(e.id, e.position, e.time); });
        }
        return true;
    }
    auto it = owners_.find(e.id);
    if (it == owners_.end()) return false;
    // A handler may disable a gesture, and Unregister then edits the stored list, so the loop
    // walks a copy. The copy also lets a release erase the entry before the gestures are called.
    const std::vector<Ref<Gesture>> owned = it->second;
    if (e.phase == PointerPhase::up) owners_.erase(it);
    for (const Ref<Gesture>& r : owned) {
        Gesture* g = r.Get();
        if (g == nullptr) continue;
        if (e.phase == PointerPhase::move) {
            scene_.Guard(*g, "TouchMove", [&] { g->TouchMove(e.id, e.position, e.time); });
        } else {
            scene_.Guard(*g, "TouchUp", [&] { g->TouchUp(e.id, e.position, e.time); });
        }
    }
    return false;
}

// The turn counts as taken once a transform gesture lies under it, even if that gesture has
// scaling off and raises nothing.
bool GestureSystem::OnWheel(const WheelEvent& e) {
    bool any = false;
    for (Gesture* g : HitAt(e.position)) {
        if (dynamic_cast<TransformGesture*>(g) == nullptr) continue;
        scene_.Guard(*g, "Wheel", [&] { g->Wheel(e.delta); });
        any = true;
    }
    return any;
}

// DeliverInjections relies on this check for its static_casts, so an injection kind must be
// accepted only by the type it is cast to there.
bool GestureSystem::Accepts(Gesture& g, const Injection& injection) {
    if (std::holds_alternative<TapInjection>(injection)) return dynamic_cast<TapGesture*>(&g) != nullptr;
    auto* t = dynamic_cast<TransformGesture*>(&g);
    if (t == nullptr) return false;
    return std::holds_alternative<DragInjection>(injection) ? t->translation : t->scaling;
}

std::size_t GestureSystem::Count(const Injection& injection) const {
    std::size_t n = 0;
    for (Gesture* g : Enabled()) {
        if (Accepts(*g, injection)) ++n;
    }
    return n;
}

// The count describes this moment. Delivery looks up the enabled gestures again, so the number
// reached can differ if some are switched on or off before then.
std::size_t GestureSystem::InjectTap() {
    injections_.emplace_back(TapInjection{});
    return Count(injections_.back());
}

std::size_t GestureSystem::InjectDrag(Vec2 deltaPosition) {
    injections_.emplace_back(DragInjection{deltaPosition});
    return Count(injections_.back());
}

std::size_t GestureSystem::InjectPinch(float factor) {
    // The negated comparison also refuses NaN, which compares false with everything; infinity
    // passes it and is caught by isfinite.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        scene_.log().Write("input: pinch factor " + std::to_string(factor) +
                           " is not a positive number; no pinch injected");
        return 0;
    }
    injections_.emplace_back(PinchInjection{factor});
    return Count(injections_.back());
}

void GestureSystem::DeliverInjections() {
    std::vector<Injection> now;
    // The swap leaves an empty queue, so anything a handler injects waits for the next input
    // phase.
    now.swap(injections_);
    for (const Injection& injection : now) {
        // Asked anew for each injection, so a gesture disabled while handling one is skipped by
        // the next.
        for (Gesture* g : Enabled()) {
            if (!Accepts(*g, injection)) continue;
            scene_.Guard(*g, "Inject", [&] {
                std::visit(
                    [&](const auto& i) {
                        using I = std::decay_t<decltype(i)>;
                        if constexpr (std::is_same_v<I, TapInjection>) {
                            // An injected tap has no screen point, so handlers see position (0,
                            // 0).
                            static_cast<TapGesture*>(g)->Tap(Vec2{0.0f});
                        } else if constexpr (std::is_same_v<I, DragInjection>) {
                            static_cast<TransformGesture*>(g)->Drag(i.delta);
                        } else {
                            static_cast<TransformGesture*>(g)->Pinch(i.factor);
                        }
                    },
                    injection);
            });
        }
    }
}

}  // namespace engine
