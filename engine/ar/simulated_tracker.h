#pragma once
// The tracker of headless runs: it sees what the scenario runner tells it. It knows the
// datasets it is given (names and target names, no pictures), and puts a target that is
// found (detected, tracked or extended tracked) at a fixed pose in front of the AR camera:
// the page seen three-quarter, from beyond its bottom edge.
//
//   auto sim = std::make_unique<SimulatedTracker>(scene, std::vector<SimulatedDataSet>{{"Cards", {"ace", "king"}}});
//   SimulatedTracker& tracker = *sim;
//   scene.Service<TrackerService>().Use(std::move(sim));
//   scene.Step(dt);
//   tracker.ReportStarted();                  // delivered in the next frame's tracker-notification phase
//   tracker.SetStatus("ace", TrackableStatus::tracked);
//
// Statuses reach a loaded target whether or not its dataset was activated and the tracker
// started: scripts say what the camera sees, and the app's own failure paths stay testable.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ar/image_tracker.h"
#include "engine/core/scene.h"

namespace engine {

struct SimulatedDataSet {
    std::string name;
    std::vector<std::string> targets;
};

class SimulatedTracker final : public ImageTracker {
public:
    // Distance of a found target from the AR camera, along its forward axis, in metres.
    static constexpr float defaultTargetDistance = 0.28f;
    // Angle between the camera's axis and the page's normal.
    static constexpr float viewTiltDegrees = 40.0f;

    explicit SimulatedTracker(Scene& scene, std::vector<SimulatedDataSet> dataSets = {})
        : scene_(scene), dataSets_(std::move(dataSets)) {}

    // Make ActivateDataSet or Start report failure, for the app's failure messages.
    void SetActivationFails(bool fails) { activationFails_ = fails; }
    void SetStartFails(bool fails) { startFails_ = fails; }
    // Negative distances count as 0.
    void SetTargetDistance(float metres);

    // The start notification, delivered in the next tracker-notification phase.
    void ReportStarted();
    // The camera now sees `targetName` with `status`; false, with a log line naming the
    // target, when the scene has no trackable of that name.
    bool SetStatus(std::string_view targetName, int status);

    std::optional<std::vector<std::string>> LoadDataSet(std::string_view name) override;
    bool ActivateDataSet(std::string_view name) override;
    bool Start() override;
    void ProcessFrame() override;

private:
    Scene& scene_;
    std::vector<SimulatedDataSet> dataSets_;
    // Last status set per target, in the order targets were first set.
    std::vector<std::pair<std::string, int>> statuses_;
    float targetDistance_ = defaultTargetDistance;
    bool activationFails_ = false;
    bool startFails_ = false;
};

}  // namespace engine
