/*
 * Queues input as it is fed and hands it out in the input phase, dropping events whose numbers are
 * not finite. down_ decides which pointer events make sense: a move or release without a press
 * goes no further. owners_ then decides who hears them, either the listener that took the press or
 * all of them. A release clears its entries in both maps before any listener is called.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

std::string Describe(const PointerEvent& e) {
    return "pointer " + std::to_string(e.id) + " at (" + std::to_string(e.position.x) + ", " +
           std::to_string(e.position.y) + ")";
}

}  // namespace

InputSystem::InputSystem(Scene& scene) : scene_(scene) {
    scene_.OnPhase(FramePhase::input, [this] { Deliver(); });
}

void InputSystem::Feed(const PointerEvent& event) { queue_.emplace_back(event); }

void InputSystem::Feed(const WheelEvent& event) { queue_.emplace_back(event); }

void InputSystem::AddListener(PointerListener& listener, int priority) {
    // Adding a listener again moves it to the new priority instead of listing it twice; it also
    // gives up the pointers it owned.
    RemoveListener(listener);
    // upper_bound lands after equal priorities, which keeps the order of adding. With 0, 10, 10 in
    // the list, a new 10 goes last and a new 0 goes second.
    auto at = std::upper_bound(listeners_.begin(), listeners_.end(), priority,
                               [](int p, const Entry& e) { return p < e.priority; });
    listeners_.insert(at, Entry{&listener, priority});
}

void InputSystem::RemoveListener(PointerListener& listener) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.listener == &listener; });
    // Without this, later moves would still go to the removed listener. The pointer now counts as
    // untaken, and its remaining events reach every listener left.
    std::erase_if(owners_, [&](const auto& o) { return o.second == &listener; });
}

void InputSystem::Deliver() {
    // Events fed while listeners run (a handler injecting input) wait for the next frame.
    std::vector<std::variant<PointerEvent, WheelEvent>> now;
    now.swap(queue_);
    for (const auto& e : now) {
        if (const auto* p = std::get_if<PointerEvent>(&e)) {
            DeliverPointer(*p);
        } else {
            DeliverWheel(std::get<WheelEvent>(e));
        }
    }
}

void InputSystem::DeliverPointer(const PointerEvent& event) {
    if (!Finite(event.position)) {
        scene_.log().Write("input: pointer " + std::to_string(event.id) +
                           " has a position that is not a number; event dropped");
        return;
    }
    const auto known = down_.find(event.id);
    switch (event.phase) {
        case PointerPhase::down: {
            if (known != down_.end()) {
                // A lost release (a window losing focus mid-press): finish the old press first.
                scene_.log().Write("input: " + Describe(event) +
                                   " pressed while already down; releasing it first");
                // The recursive call runs a complete release at the last known position, so
                // listeners hear up before the new down. It erases the entry behind `known`, which
                // must not be used after this.
                DeliverPointer(PointerEvent{event.id, PointerPhase::up, known->second, event.time});
            }
            down_[event.id] = event.position;
            // A listener may add or remove listeners while it is called, which would invalidate a
            // loop over the live list. Such changes count from the next event.
            const std::vector<Entry> snapshot = listeners_;
            for (const Entry& l : snapshot) {
                if (l.listener->OnPointer(event)) {
                    // Only a taken press gets an owner; the break keeps listeners of later
                    // priority from seeing it at all.
                    owners_[event.id] = l.listener;
                    break;
                }
            }
            return;
        }
        case PointerPhase::move:
            // Moves of a pointer that is not down are hovering; nothing here reacts to hover.
            if (known == down_.end()) return;
            known->second = event.position;
            break;
        case PointerPhase::up:
            if (known == down_.end()) {
                scene_.log().Write("input: " + Describe(event) + " released without a press; ignored");
                return;
            }
            // Erased before the calls below, so pointersDown() no longer lists this pointer when
            // listeners hear the release.
            down_.erase(known);
            break;
    }
    if (auto owner = owners_.find(event.id); owner != owners_.end()) {
        PointerListener* l = owner->second;
        // The listener was copied out above because erasing invalidates the iterator.
        if (event.phase == PointerPhase::up) owners_.erase(owner);
        l->OnPointer(event);
        return;
    }
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& l : snapshot) l.listener->OnPointer(event);
}

void InputSystem::DeliverWheel(const WheelEvent& event) {
    if (!Finite(event.position) || !std::isfinite(event.delta)) {
        scene_.log().Write("input: wheel event with a value that is not a number; dropped");
        return;
    }
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& l : snapshot) {
        if (l.listener->OnWheel(event)) return;
    }
}

}  // namespace engine
