#pragma once
// What a behaviour implements to hear a trackable's status changes; it registers itself with
// TrackableBehaviour::RegisterTrackableEventHandler.

namespace engine {

class ITrackableEventHandler {
public:
    virtual ~ITrackableEventHandler() = default;

    // Called in the frame's tracker-notification phase, once per actual change, with the status values of
    // trackable_status.h or whatever other integer the tracker reported.
    virtual void OnTrackableStateChanged(int previousStatus, int newStatus) = 0;
};

}  // namespace engine
