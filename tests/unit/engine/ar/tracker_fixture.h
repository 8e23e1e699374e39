#pragma once
// A scene with the simulated tracker installed and a behaviour that records the status
// changes it is told about.

#include <memory>
#include <utility>
#include <vector>

#include "engine/ar/simulated_tracker.h"
#include "engine/ar/tracker_service.h"
#include "tests/unit/engine/core/recorder.h"

namespace engine::testing {

// The one dataset the fixture's tracker knows.
inline const SimulatedDataSet testDataSet{"AR_Kelvaro", {"brochure_c", "brochure_d", "brochure_g"}};

class StatusLog : public BehaviourOf<StatusLog>, public ITrackableEventHandler {
public:
    using Change = std::pair<int, int>;

    StatusLog() = default;
    explicit StatusLog(Journal& j) : journal(&j) {}

    void OnTrackableStateChanged(int previousStatus, int newStatus) override {
        changes.emplace_back(previousStatus, newStatus);
        if (journal != nullptr) journal->push_back("status");
    }

    std::vector<Change> changes;
    Journal* journal = nullptr;
};

class TrackerFixture : public SceneFixture {
public:
    TrackerFixture() {
        auto owned = std::make_unique<SimulatedTracker>(scene, std::vector{testDataSet});
        sim = owned.get();
        service.Use(std::move(owned));
    }

    // Loads the test dataset and returns the trackable of `target`.
    TrackableBehaviour& LoadTarget(std::string_view target) {
        service.GetObjectTracker().CreateDataSet().Load("AR_Kelvaro");
        for (TrackableBehaviour* t : service.GetTrackableBehaviours()) {
            if (t->TrackableName() == target) return *t;
        }
        throw std::logic_error("target not in the dataset");
    }

    TrackerService& service = scene.Service<TrackerService>();
    SimulatedTracker* sim = nullptr;
};

}  // namespace engine::testing
