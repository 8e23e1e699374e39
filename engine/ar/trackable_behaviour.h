#pragma once
// An image target's presence in the scene: the behaviour on the object the tracker places
// where it sees the target. Holds the target's name and current status and tells the
// registered handlers when the status changes.

#include <concepts>
#include <string>
#include <vector>

#include "engine/ar/trackable_event_handler.h"
#include "engine/ar/trackable_status.h"
#include "engine/core/scene.h"

namespace engine {

class TrackableBehaviour : public BehaviourOf<TrackableBehaviour> {
public:
    TrackableBehaviour() = default;
    explicit TrackableBehaviour(std::string trackableName) : trackableName_(std::move(trackableName)) {}
    // A template copy is the same target, but starts unseen and with no handlers.
    TrackableBehaviour(const TrackableBehaviour& other)
        : BehaviourOf<TrackableBehaviour>(other), trackableName_(other.trackableName_) {}

    static void Reflect(TypeBuilder<TrackableBehaviour>& t);

    // The target's name as its dataset gives it; renaming the object does not change it.
    const std::string& TrackableName() const { return trackableName_; }
    int CurrentStatus() const { return status_; }

    // Handlers are held by handle: one that is destroyed is skipped and forgotten. Registering
    // twice still notifies once.
    template <class H>
        requires(std::derived_from<H, Behaviour> && std::derived_from<H, ITrackableEventHandler>)
    void RegisterTrackableEventHandler(H& handler) {
        AddHandler(static_cast<Behaviour&>(handler).handle());
    }
    template <class H>
        requires(std::derived_from<H, Behaviour> && std::derived_from<H, ITrackableEventHandler>)
    void UnregisterTrackableEventHandler(H& handler) {
        RemoveHandler(static_cast<Behaviour&>(handler).handle());
    }

private:
    friend class TrackerService;

    // Only the tracker service calls this, in the tracker-notification phase; a repeat of the current status
    // notifies nobody.
    void ChangeStatus(int newStatus);
    void AddHandler(const Ref<Behaviour>& handler);
    void RemoveHandler(const Ref<Behaviour>& handler);

    std::string trackableName_;
    int status_ = TrackableStatus::noPose;
    std::vector<Ref<Behaviour>> handlers_;
};

}  // namespace engine
