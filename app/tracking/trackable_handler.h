#pragma once
// On each target object of the dataset: turns the tracker's status changes into
// page changes. A recognised page becomes the anchor of the next diorama and sets
// the page; losing it hands a shown diorama over to off-target mode.

#include <string>

#include "engine/ar/trackable_behaviour.h"
#include "engine/ar/trackable_event_handler.h"
#include "engine/core/scene.h"

namespace app {

class MainController;
class SoundController;

class TrackableHandler : public engine::BehaviourOf<TrackableHandler>, public engine::ITrackableEventHandler {
public:
    static void Reflect(engine::TypeBuilder<TrackableHandler>& t);

    void Awake() override;
    void Start() override;

    // Statuses: 0 no pose, 1 limited, 2 detected, 3 tracked, 4 extended-tracked.
    void OnTrackableStateChanged(int previousStatus, int newStatus) override;

private:
    void OnTrackingFound();
    void OnTrackingLost();

    engine::Ref<MainController> controller;
    engine::Ref<SoundController> sController;
    engine::Ref<engine::TrackableBehaviour> mTrackableBehaviour;
    std::string scanInfo;
    bool scanned = false;
    bool reportedBadStatus_ = false;
};

}  // namespace app
