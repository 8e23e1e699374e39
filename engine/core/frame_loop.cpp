// The frame, in order (the one place it is written down):
//   1. input events are delivered: pointers, wheel, gestures   (FramePhase::input)
//      then tracker notifications: start, statuses, poses      (FramePhase::trackerNotifications)
//      then the audio device steps                             (FramePhase::audio)
//   2. the physics step                                        (FramePhase::physics)
//   3. Start of behaviours enabled since the last frame, then Update of every
//      enabled behaviour on an active object
//   4. stepped routines advance
//   5. animators evaluate                                      (FramePhase::animation)
//   6. LateUpdate
//   7. objects and behaviours destroyed during the frame are removed
//   8. render                                                  (FramePhase::render)

#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Drops the holes left by removals, keeping order, and renumbers the slots.
void Compact(std::vector<Behaviour*>& list, bool& haveHoles, std::int32_t Behaviour::*slot);

}  // namespace

void Scene::Step(float deltaTime) {
    time_.deltaTime = deltaTime;
    time_.time += static_cast<double>(deltaTime);
    ++time_.frameCount;

    RunPhase(FramePhase::input);
    RunPhase(FramePhase::trackerNotifications);
    RunPhase(FramePhase::audio);
    RunPhase(FramePhase::physics);
    RunUpdates();
    routines_.Advance();
    RunPhase(FramePhase::animation);
    RunLateUpdates();
    RemoveDestroyed();
    RunPhase(FramePhase::render);
}

void Scene::RunPhase(FramePhase phase) {
    // Hooks added during the phase run from the next frame on.
    const std::size_t n = phaseHooks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (phaseHooks_[i].first == phase) phaseHooks_[i].second();
    }
}

void Scene::RunUpdates() {
    startsNow_.swap(pendingStarts_);
    for (const Ref<Behaviour>& ref : startsNow_) {
        Behaviour* b = ref.Get();
        if (b == nullptr) continue;
        b->startPending_ = false;
        if (!b->enabledDelivered_ || b->started_) continue;
        b->started_ = true;
        Guard(*b, "Start", [b] { b->Start(); });
        if (b->enabledDelivered_) Lifecycle::AddToUpdateLists(*b);
    }
    startsNow_.clear();

    const std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = updates_[i];
        if (b != nullptr) Guard(*b, "Update", [b] { b->Update(); });
    }
    if (updatesHaveHoles_) Compact(updates_, updatesHaveHoles_, &Behaviour::updateSlot_);
}

void Scene::RunLateUpdates() {
    const std::size_t n = lateUpdates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = lateUpdates_[i];
        if (b != nullptr) Guard(*b, "LateUpdate", [b] { b->LateUpdate(); });
    }
    if (lateUpdatesHaveHoles_) Compact(lateUpdates_, lateUpdatesHaveHoles_, &Behaviour::lateUpdateSlot_);
}

void Scene::RemoveDestroyed() {
    // Callbacks of removed objects may destroy more; repeat until nothing is left.
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Behaviour>> behaviours;
    while (!destroyedObjects_.empty() || !destroyedBehaviours_.empty()) {
        objects.swap(destroyedObjects_);
        behaviours.swap(destroyedBehaviours_);
        for (const Ref<Behaviour>& ref : behaviours) {
            if (Behaviour* b = ref.Get()) RemoveBehaviour(*b);
        }
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* o = ref.Get()) RemoveObject(*o);
        }
        objects.clear();
        behaviours.clear();
    }
}

namespace {

void Compact(std::vector<Behaviour*>& list, bool& haveHoles, std::int32_t Behaviour::*slot) {
    std::size_t out = 0;
    for (Behaviour* b : list) {
        if (b == nullptr) continue;
        b->*slot = static_cast<std::int32_t>(out);
        list[out++] = b;
    }
    list.resize(out);
    haveHoles = false;
}

}  // namespace

}  // namespace engine
