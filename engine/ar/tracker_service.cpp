/*
 * Connects the current tracker to the scene's trackables. Starts and statuses are queued in
 * pending_ and delivered in the tracker-notification phase, while poses go to the transforms at
 * once. The phase runs the tracker first, so what it reports in ProcessFrame is delivered in the
 * same frame. Start callbacks registered after the start was delivered are run in a later phase.
 */
#include "engine/ar/tracker_service.h"

#include <algorithm>
#include <utility>

#include "engine/ar/demo_camera_source.h"
#include "engine/ar/simulated_tracker.h"

namespace engine {

TrackerService::TrackerService(Scene& scene)
    : scene_(scene),
      tracker_(std::make_unique<SimulatedTracker>(scene)),
      cameraSource_(std::make_unique<DemoCameraSource>()),
      objectTracker_(*this) {
    scene_.OnPhase(FramePhase::trackerNotifications, [this] {
        tracker_->ProcessFrame();
        // Comes before DeliverEvents, so a callback registered by a handler during delivery waits
        // for the next frame.
        DeliverMissedStarts();
        DeliverEvents();
    });
}

TrackerService::~TrackerService() = default;

void TrackerService::Use(std::unique_ptr<ImageTracker> tracker) {
    // A null is ignored, so tracker_ is never empty and the phase can call it unchecked.
    if (tracker) tracker_ = std::move(tracker);
}

void TrackerService::UseCameraSource(std::unique_ptr<CameraSource> source) {
    if (source) cameraSource_ = std::move(source);
}

std::unique_ptr<CameraSource> TrackerService::TakeCameraSource() {
    // A fresh demo source replaces the one handed out, so cameraSource_ is not left null.
    return std::exchange(cameraSource_, std::make_unique<DemoCameraSource>());
}

void TrackerService::SetArCamera(GameObject* camera) {
    arCamera_ = camera != nullptr ? camera->handle() : Ref<GameObject>();
}

void TrackerService::RegisterStartedCallback(Behaviour& owner, std::function<void()> callback) {
    // The last value becomes missedStart: true if the start has already been delivered.
    startedCallbacks_.push_back({nextCallbackId_++, owner.handle(), std::move(callback), startDelivered_});
}

void TrackerService::UnregisterStartedCallback(const Behaviour& owner) {
    const Ref<Behaviour> ref = owner.handle();
    std::erase_if(startedCallbacks_, [&](const StartedCallback& c) { return c.owner.SameTarget(ref); });
}

std::vector<TrackableBehaviour*> TrackerService::GetTrackableBehaviours() const {
    return scene_.FindAll<TrackableBehaviour>(true);
}

void TrackerService::ReportStarted() {
    pending_.push_back({{}, 0, true});
}

bool TrackerService::ReportStatus(std::string_view targetName, int status) {
    bool any = false;
    scene_.FindAll(trackables_, true);
    for (TrackableBehaviour* t : trackables_) {
        if (t->TrackableName() != targetName) continue;
        // Trackables sharing a name each get an event. It holds a handle because the trackable may
        // be destroyed before delivery.
        pending_.push_back({t->handle(), status, false});
        any = true;
    }
    return any;
}

void TrackerService::ReportPose(std::string_view targetName, const TrackablePose& pose) {
    Vec3 position = pose.position;
    Quat rotation = pose.rotation;
    if (GameObject* camera = arCamera_.Get()) {
        // The camera's scale is not applied: poses are in metres whatever the camera's size.
        const Quat cameraRotation = camera->transform().rotation();
        // An unrotated camera at (0, 1, 0) and a pose at (0, 0, 0.28) give (0, 1, 0.28). With no
        // AR camera the pose is applied as reported.
        position = camera->transform().position() + cameraRotation * pose.position;
        rotation = cameraRotation * pose.rotation;
    }
    scene_.FindAll(trackables_, true);
    for (TrackableBehaviour* t : trackables_) {
        if (t->TrackableName() != targetName) continue;
        t->transform().SetPosition(position);
        t->transform().SetRotation(rotation);
    }
}

void TrackerService::DeliverEvents() {
    // What handlers report while being told waits for the next frame, so one frame's
    // delivery always ends.
    std::vector<PendingEvent> events;
    events.swap(pending_);
    for (const PendingEvent& e : events) {
        if (e.started) {
            // Set before the callbacks run, so one registered by a callback is marked as missed
            // and runs next frame.
            startDelivered_ = true;
            RunStartedCallbacks([](const StartedCallback&) { return true; });
        } else if (TrackableBehaviour* t = e.trackable.Get()) {
            t->ChangeStatus(e.status);
        }
    }
}

void TrackerService::RunStartedCallbacks(const std::function<bool(const StartedCallback&)>& selected) {
    std::erase_if(startedCallbacks_, [](const StartedCallback& c) { return !c.owner; });
    // Ids stay usable when a callback changes startedCallbacks_, where iterators or pointers into
    // the vector could dangle.
    std::vector<std::uint64_t> ids;
    for (const StartedCallback& c : startedCallbacks_) {
        if (selected(c)) ids.push_back(c.id);
    }
    for (const std::uint64_t id : ids) {
        // Looked up afresh: one that ran before may have unregistered or registered others.
        auto it = std::find_if(startedCallbacks_.begin(), startedCallbacks_.end(),
                               [&](const StartedCallback& r) { return r.id == id; });
        if (it == startedCallbacks_.end()) continue;
        // Cleared on an ordinary start too, so DeliverMissedStarts does not run the callback a
        // second time.
        it->missedStart = false;
        Behaviour* owner = it->owner.Get();
        if (owner == nullptr) continue;
        // Copied because the callback may unregister its owner, which would destroy the stored
        // function while it runs.
        const std::function<void()> callback = it->callback;
        scene_.Guard(*owner, "tracker started callback", callback);
    }
}

void TrackerService::DeliverMissedStarts() {
    if (std::none_of(startedCallbacks_.begin(), startedCallbacks_.end(),
                     [](const StartedCallback& c) { return c.missedStart; })) {
        return;
    }
    RunStartedCallbacks([](const StartedCallback& c) { return c.missedStart; });
}

}  // namespace engine
