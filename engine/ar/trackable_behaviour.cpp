/*
 * Stores a trackable's status and passes each real change on to its handlers. Handlers are kept as
 * handles without duplicates, dead ones are dropped at the next change, and each call runs through
 * the scene's Guard.
 */
#include "engine/ar/trackable_behaviour.h"

#include <algorithm>

namespace engine {

void TrackableBehaviour::Reflect(TypeBuilder<TrackableBehaviour>& t) {
    t.Property("TrackableName", &TrackableBehaviour::TrackableName);
    t.Property("CurrentStatus", &TrackableBehaviour::CurrentStatus);
}

void TrackableBehaviour::ChangeStatus(int newStatus) {
    if (newStatus == status_) return;
    const int previous = status_;
    // Set before any handler runs, so CurrentStatus already gives the new value inside
    // OnTrackableStateChanged.
    status_ = newStatus;
    std::erase_if(handlers_, [](const Ref<Behaviour>& h) { return !h; });
    // A handler may register or unregister others while being told; this change goes to the
    // handlers registered when it happened, minus those unregistered since.
    const std::vector<Ref<Behaviour>> snapshot = handlers_;
    for (const Ref<Behaviour>& ref : snapshot) {
        Behaviour* b = ref.Get();
        if (b == nullptr || std::find(handlers_.begin(), handlers_.end(), ref) == handlers_.end()) continue;
        // Not null for handlers added through RegisterTrackableEventHandler, whose constraint
        // demands both base classes.
        auto* handler = dynamic_cast<ITrackableEventHandler*>(b);
        scene().Guard(*b, "OnTrackableStateChanged",
                      [handler, previous, newStatus] { handler->OnTrackableStateChanged(previous, newStatus); });
    }
}

void TrackableBehaviour::AddHandler(const Ref<Behaviour>& handler) {
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(handler);
}

void TrackableBehaviour::RemoveHandler(const Ref<Behaviour>& handler) {
    std::erase(handlers_, handler);
}

}  // namespace engine
