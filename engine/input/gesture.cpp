/*
 * Keeps the held touches in one map and updates it before each hook runs, so concrete gestures see
 * the new state; moves and releases of ids it does not hold stop here.
 */
#include "engine/input/gesture.h"

#include "engine/input/gesture_system.h"

namespace engine {

void Gesture::OnEnable() { scene().Service<GestureSystem>().Register(*this); }

void Gesture::OnDisable() {
    scene().Service<GestureSystem>().Unregister(*this);
    touches_.clear();
    Reset();
}

void Gesture::TouchDown(int id, Vec2 position, double time) {
    touches_[id] = position;
    Began(id, position, time);
}

void Gesture::TouchMove(int id, Vec2 position, double time) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // The hook needs the old position, which the next line overwrites.
    const Vec2 previous = it->second;
    it->second = position;
    Moved(id, previous, time);
}

void Gesture::TouchUp(int id, Vec2 position, double time) {
    if (touches_.erase(id) == 0) return;
    Ended(id, position, time);
}

}  // namespace engine
