/*
 * Receives the status changes of the trackable on its own object and sorts them into found and
 * lost. A find is accepted only while no page is set and the main UI cell is hidden; it claims
 * this object as the anchor and, for a known target, sets the page and counts the scan. The
 * scanned flag remembers an accepted find, so that only then a loss reaches the controller.
 */
#include "app/tracking/trackable_handler.h"

#include "app/core/main_controller.h"
#include "app/core/page_table.h"
#include "app/sound/sound_controller.h"
#include "app/ui/ui_controller.h"
#include "engine/platform/settings_service.h"

namespace app {

void TrackableHandler::Reflect(engine::TypeBuilder<TrackableHandler>& t) {
    t.Field("controller", &TrackableHandler::controller);
    t.Field("sController", &TrackableHandler::sController);
    t.Field("mTrackableBehaviour", &TrackableHandler::mTrackableBehaviour);
    t.Field("scanInfo", &TrackableHandler::scanInfo);
    t.Field("scanned", &TrackableHandler::scanned);
}

void TrackableHandler::Awake() {
    if (auto* main = object().GetBehaviourInParent<MainController>()) controller = main->handle();
    if (auto* sound = scene().FindFirst<SoundController>()) sController = sound->handle();
}

void TrackableHandler::Start() {
    auto* trackable = object().GetBehaviour<engine::TrackableBehaviour>();
    if (trackable == nullptr) return;
    mTrackableBehaviour = trackable->handle();
    trackable->RegisterTrackableEventHandler(*this);
    // The tracker's own name is kept as the key for the page lookup, not the name of the object.
    scanInfo = trackable->TrackableName();
}

void TrackableHandler::OnTrackableStateChanged(int, int newStatus) {
    namespace status = engine::TrackableStatus;
    if (status::HasPose(newStatus)) {
        OnTrackingFound();
        return;
    }
    if ((newStatus < status::noPose || newStatus > status::extendedTracked) && !reportedBadStatus_) {
        // Unknown statuses cannot mean a usable pose; say so once per target, then stay quiet.
        reportedBadStatus_ = true;
        scene().log().Write("tracking: target " + scanInfo + " reported tracking status " + std::to_string(newStatus) +
                            ", outside 0 to 4: treated as lost");
    }
    OnTrackingLost();
}

void TrackableHandler::OnTrackingFound() {
    // Also stops repeated pose reports for the page already set, so one find is counted once.
    if (controller->page != pageStatus::none) return;
    if (controller->uiCell.Require<UIController>().mainCell->activeInHierarchy()) return;
    controller->makingCell = object().handle();
    controller->offTarget = false;
    // Without a name there is no page to look up, yet the find counts, so its loss is still passed
    // on.
    if (scanInfo.empty()) {
        scanned = true;
        return;
    }
    // A name without a row leaves the page at none, with no sound and no count.
    if (const PageRow* row = FindPageOfTarget(scanInfo)) {
        controller->page = row->page;
        sController->PlayScan();
        engine::SettingsStore& store = scene().Service<engine::SettingsService>().store();
        store.SetInt(row->counter, store.GetInt(row->counter) + 1);
    }
    scanned = true;
}

void TrackableHandler::OnTrackingLost() {
    // A loss before a find, or after a rejected one, ends here. Clearing the flag below limits
    // repeated losses to one OffTarget call per find.
    if (!scanned) return;
    controller->OffTarget();
    scanned = false;
}

}  // namespace app
