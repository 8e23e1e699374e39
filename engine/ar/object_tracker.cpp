/*
 * Passes the app's requests on to the service's tracker and gives each loaded target a scene
 * object. The tracker knows datasets by name alone, so a dataset must be loaded before it can be
 * activated.
 */
#include "engine/ar/object_tracker.h"

#include "engine/ar/tracker_service.h"

namespace engine {

bool DataSet::Load(std::string_view name) {
    Log& log = service_.scene().log();
    if (loaded_) {
        log.Write("tracker: dataset \"" + name_ + "\" is loaded already; loading \"" + std::string(name) +
                  "\" into it is refused");
        return false;
    }
    std::optional<std::vector<std::string>> targets = service_.tracker().LoadDataSet(name);
    // Nothing has been created or recorded yet, so the same DataSet can try again.
    if (!targets) return false;
    for (const std::string& target : *targets) {
        service_.scene().CreateObject("New Game Object").AddBehaviour<TrackableBehaviour>(target);
    }
    name_ = std::string(name);
    loaded_ = true;
    return true;
}

DataSet& ObjectTracker::CreateDataSet() {
    // make_unique cannot reach the private constructor. Holding pointers keeps the returned
    // references valid when the vector grows.
    dataSets_.push_back(std::unique_ptr<DataSet>(new DataSet(service_)));
    return *dataSets_.back();
}

bool ObjectTracker::ActivateDataSet(DataSet& dataSet) {
    if (!dataSet.loaded()) {
        service_.scene().log().Write("tracker: a dataset that is not loaded cannot be activated");
        return false;
    }
    return service_.tracker().ActivateDataSet(dataSet.name());
}

bool ObjectTracker::Start() {
    started_ = service_.tracker().Start();
    return started_;
}

}  // namespace engine
