/*
 * Waits for the tracker's started callback, then loads and activates the dataset, starts the
 * object tracker and adopts the target objects. The callback is registered in Start and removed in
 * OnDestroy. A failed load ends the work, whereas a failed activation or start is only logged and
 * adoption goes on.
 */
#include "app/tracking/dataset_loader.h"

#include <string>

#include "app/tracking/brochure_dataset.h"
#include "app/tracking/trackable_handler.h"
#include "engine/ar/tracker_service.h"

namespace app {

namespace {

std::string WithoutScaled(std::string name) {
    static constexpr std::string_view scaled = "_scaled";
    // Searching again from the place of the cut also catches a repeat right behind it:
    // "a_scaled_scaled" becomes "a".
    for (auto at = name.find(scaled); at != std::string::npos; at = name.find(scaled, at)) name.erase(at, scaled.size());
    return name;
}

}  // namespace

void DatasetLoader::Reflect(engine::TypeBuilder<DatasetLoader>& t) {
    t.Field("targetScale", &DatasetLoader::targetScale);
    t.Op("LoadCallback", &DatasetLoader::LoadCallback);
}

void DatasetLoader::Start() {
    const engine::Ref<DatasetLoader> self = handle();
    scene().Service<engine::TrackerService>().RegisterStartedCallback(*this, [self] { self->LoadCallback(); });
}

void DatasetLoader::OnDestroy() {
    // The tracker may be absent at this point, hence the lookup that can return null.
    if (auto* tracker = scene().FindService<engine::TrackerService>()) tracker->UnregisterStartedCallback(*this);
}

void DatasetLoader::LoadCallback() {
    // A tracker that restarts must not load the dataset (and create its targets) twice.
    if (loaded_) return;
    // Set before the load is tried, so a failed load is not repeated at a later start either.
    loaded_ = true;
    engine::TrackerService& tracker = scene().Service<engine::TrackerService>();
    engine::ObjectTracker& objects = tracker.GetObjectTracker();
    engine::DataSet& dataSet = objects.CreateDataSet();
    engine::Log& log = scene().log();
    if (!dataSet.Load(brochureDataSetName)) {
        log.Write("<color=yellow>Failed to Load DataSet AR_Kelvaro: no page can be recognised, "
                  "the page buttons still open pages</color>");
        return;
    }
    if (!objects.ActivateDataSet(dataSet)) log.Write("<color=yellow>Failed to Activate DataSet</color>");
    if (!objects.Start()) log.Write("<color=yellow>Tracker Failed to Start.</color>");

    for (engine::TrackableBehaviour* trackable : tracker.GetTrackableBehaviours()) {
        engine::GameObject& target = trackable->object();
        // This name marks a target not adopted yet; targets with another name are left alone.
        if (target.name() != "New Game Object") continue;
        // Only the object's name is shortened; TrackableHandler reads the full TrackableName.
        target.SetName(WithoutScaled(trackable->TrackableName()));
        // Must come before the handler is added, because the handler's Awake looks for the
        // MainController among the parents.
        target.SetParent(&object(), true);
        target.transform().SetLocalScale(engine::Vec3{targetScale});
        target.AddBehaviour<TrackableHandler>();
        target.SetActive(false);
    }
}

}  // namespace app
