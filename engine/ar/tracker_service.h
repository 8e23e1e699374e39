#pragma once
// The scene's image-target tracker, as behaviours reach it: scene.Service<TrackerService>().
// It holds the tracker in use (the simulated one until the front end installs another), the
// camera it looks through, and the AR camera object that target poses are relative to.
//
// Trackers report between or during frames; the start notification and status changes are
// queued and delivered in the next tracker-notification phase (after input, see
// engine/core/frame_loop.cpp), in the order they were reported. A status
// equal to the trackable's current one is no change and notifies nobody. Poses are applied
// at once: a found target's object is placed in front of the AR camera where the tracker
// sees it, and a lost one keeps its last placement.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ar/camera_source.h"
#include "engine/ar/image_tracker.h"
#include "engine/ar/object_tracker.h"
#include "engine/ar/trackable_behaviour.h"
#include "engine/core/scene.h"

namespace engine {

class TrackerService final : public Service {
public:
    explicit TrackerService(Scene& scene);
    ~TrackerService() override;
    TrackerService(const TrackerService&) = delete;
    TrackerService& operator=(const TrackerService&) = delete;

    Scene& scene() const { return scene_; }

    // Install before the dataset loads; a null tracker is ignored.
    void Use(std::unique_ptr<ImageTracker> tracker);
    ImageTracker& tracker() { return *tracker_; }
    ObjectTracker& GetObjectTracker() { return objectTracker_; }

    // A null source is ignored; the demo camera serves until another is installed.
    void UseCameraSource(std::unique_ptr<CameraSource> source);
    CameraSource& cameraSource() { return *cameraSource_; }
    // Hands the source over (to wrap it, say); the demo camera serves until another is installed.
    std::unique_ptr<CameraSource> TakeCameraSource();
    // Whether the renderer found the camera image hidden (under a full-screen menu) in the
    // frame it drew last; trackers look at no camera frame meanwhile. Renderers that cannot
    // tell leave it false.
    void SetCameraImageHidden(bool hidden) { cameraImageHidden_ = hidden; }
    bool cameraImageHidden() const { return cameraImageHidden_; }

    // Poses are taken relative to this object; without one (or once it is destroyed), relative
    // to the world origin.
    void SetArCamera(GameObject* camera);
    GameObject* arCamera() const { return arCamera_.Get(); }

    // --- start notification ------------------------------------------------------------
    // `callback` runs at each start notification delivered while it is registered. One
    // registered after the tracker has started (a loader whose Start runs after a tracker
    // that reports at its first frame) is told of that start in the next notification
    // phase, once. It is dropped once `owner` is destroyed, and a fault in it is logged
    // against `owner`.
    void RegisterStartedCallback(Behaviour& owner, std::function<void()> callback);
    // Drops every callback `owner` registered.
    void UnregisterStartedCallback(const Behaviour& owner);

    // --- trackables --------------------------------------------------------------------
    // Every trackable of the scene, inactive ones too, in hierarchy order: those loading
    // created and those the scene was built with.
    std::vector<TrackableBehaviour*> GetTrackableBehaviours() const;

    // --- what trackers report ----------------------------------------------------------
    void ReportStarted();
    // Queues the status for every trackable of that target name; false when the scene has
    // none (nothing is queued).
    bool ReportStatus(std::string_view targetName, int status);
    // Places every trackable object of that target name at `pose` seen from the AR camera.
    void ReportPose(std::string_view targetName, const TrackablePose& pose);

private:
    struct StartedCallback {
        std::uint64_t id;
        Ref<Behaviour> owner;
        std::function<void()> callback;
        bool missedStart = false;  // registered after a start was delivered
    };
    // An empty trackable marks the start notification.
    struct PendingEvent {
        Ref<TrackableBehaviour> trackable;
        int status = 0;
        bool started = false;
    };

    void DeliverEvents();
    // Runs the callbacks that pass `selected`, skipping any unregistered meanwhile.
    void RunStartedCallbacks(const std::function<bool(const StartedCallback&)>& selected);
    void DeliverMissedStarts();

    Scene& scene_;
    std::unique_ptr<ImageTracker> tracker_;
    std::unique_ptr<CameraSource> cameraSource_;
    ObjectTracker objectTracker_;
    Ref<GameObject> arCamera_;
    std::vector<StartedCallback> startedCallbacks_;
    std::uint64_t nextCallbackId_ = 1;
    bool startDelivered_ = false;
    std::vector<PendingEvent> pending_;
    bool cameraImageHidden_ = false;
    // The trackables a report goes to, the list kept from report to report.
    std::vector<TrackableBehaviour*> trackables_;
};

}  // namespace engine
