/*
 * Notes where and when a first touch lands and judges the tap once the last touch has lifted;
 * spoiled_ carries any disqualification in between.
 */
#include "engine/input/tap_gesture.h"

#include <glm/geometric.hpp>

namespace engine {

void TapGesture::Reflect(TypeBuilder<TapGesture>& t) {
    t.Field("distanceLimit", &TapGesture::distanceLimit);
    t.Field("timeLimit", &TapGesture::timeLimit);
}

bool TapGesture::Tap(Vec2 position) {
    if (!isActiveAndEnabled()) return false;
    tapped.Raise(*this, TapEventArgs{position});
    return true;
}

void TapGesture::Began(int, Vec2 position, double time) {
    // The map already holds the new touch, so a size of 1 means a first press.
    if (touches().size() > 1) {
        spoiled_ = true;
        return;
    }
    start_ = position;
    startTime_ = time;
    spoiled_ = false;
}

void TapGesture::Moved(int id, Vec2, double) {
    // Spoiling sticks: a finger that strays 25 pixels and returns is no tap under a limit of 20.
    if (glm::distance(touches().at(id), start_) > distanceLimit) spoiled_ = true;
}

void TapGesture::Ended(int, Vec2 position, double time) {
    if (!touches().empty()) return;
    const bool tap = !spoiled_ && glm::distance(position, start_) <= distanceLimit && time - startTime_ <= static_cast<double>(timeLimit);
    spoiled_ = false;
    if (tap) Tap(position);
}

void TapGesture::Reset() { spoiled_ = false; }

}  // namespace engine
