/*
 * Polls the controller's page in every late update and switches the guide to match, so code that
 * changes the page need not tell the guide.
 */
#include "app/ui/scan_guide.h"

#include "app/core/main_controller.h"

namespace app {

void ScanGuide::Reflect(engine::TypeBuilder<ScanGuide>& t) {
    t.Field("guideCell", &ScanGuide::guideCell);
    t.Field("controller", &ScanGuide::controller);
}

void ScanGuide::Awake() {
    if (auto* main = scene().FindFirst<MainController>()) controller = main->handle();
}

void ScanGuide::LateUpdate() {
    const bool searching = controller->page == pageStatus::none;
    if (guideCell->activeSelf() != searching) guideCell->SetActive(searching);
}

}  // namespace app
