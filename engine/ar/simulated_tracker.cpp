#include "engine/ar/simulated_tracker.h"

#include <algorithm>

#include "engine/ar/tracker_service.h"

namespace engine {

namespace {

// "only "A", "B"", or "none", for the refusal of an unknown dataset.
std::string Known(const std::vector<SimulatedDataSet>& dataSets) {
    if (dataSets.empty()) return "none";
    std::string names = "only ";
    for (const SimulatedDataSet& d : dataSets) names += (&d == &dataSets.front() ? "\"" : ", \"") + d.name + "\"";
    return names;
}

}  // namespace

void SimulatedTracker::SetTargetDistance(float metres) {
    targetDistance_ = std::max(metres, 0.0f);
}

void SimulatedTracker::ReportStarted() {
    scene_.Service<TrackerService>().ReportStarted();
}

bool SimulatedTracker::SetStatus(std::string_view targetName, int status) {
    if (!scene_.Service<TrackerService>().ReportStatus(targetName, status)) {
        scene_.log().Write("tracker: no trackable named \"" + std::string(targetName) + "\" in the scene; status " +
                           std::to_string(status) + " is ignored");
        return false;
    }
    auto known = std::find_if(statuses_.begin(), statuses_.end(), [&](const auto& s) { return s.first == targetName; });
    if (known != statuses_.end()) {
        known->second = status;
    } else {
        statuses_.emplace_back(std::string(targetName), status);
    }
    return true;
}

std::optional<std::vector<std::string>> SimulatedTracker::LoadDataSet(std::string_view name) {
    for (const SimulatedDataSet& d : dataSets_) {
        if (d.name == name) return d.targets;
    }
    scene_.log().Write("tracker: no dataset named \"" + std::string(name) + "\" (the simulated tracker has " +
                       Known(dataSets_) + "); nothing is loaded");
    return std::nullopt;
}

bool SimulatedTracker::ActivateDataSet(std::string_view) {
    return !activationFails_;
}

bool SimulatedTracker::Start() {
    return !startFails_;
}

void SimulatedTracker::ProcessFrame() {
    // Ahead of the camera, the page's normal turned back towards the camera and tilted up by
    // the viewing angle, its top edge further away: a phone held over a page on a table,
    // seen from beyond the page's bottom edge.
    const TrackablePose pose{Vec3(0.0f, 0.0f, targetDistance_),
                             glm::angleAxis(glm::radians(viewTiltDegrees - 90.0f), Vec3(1.0f, 0.0f, 0.0f))};
    TrackerService& service = scene_.Service<TrackerService>();
    for (const auto& [name, status] : statuses_) {
        if (TrackableStatus::HasPose(status)) service.ReportPose(name, pose);
    }
}

}  // namespace engine
