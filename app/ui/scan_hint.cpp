/*
 * ShowHint only raises a flag, and the late update settles it: a shown page cancels the request,
 * otherwise it stays raised from frame to frame until a copy can be made.
 */
#include "app/ui/scan_hint.h"

#include "app/core/main_controller.h"
#include "app/ui/explane_cell_config.h"

namespace app {

void ScanHint::Reflect(engine::TypeBuilder<ScanHint>& t) {
    t.Field("hintPrefab", &ScanHint::hintPrefab);
    t.Field("hintCell", &ScanHint::hintCell);
    t.Field("pending", &ScanHint::pending);
    t.Field("controller", &ScanHint::controller);
    t.Op("ShowHint", &ScanHint::ShowHint);
}

void ScanHint::Awake() {
    if (auto* main = scene().FindFirst<MainController>()) controller = main->handle();
}

// Several calls before the copy is made still give one hint, since the flag holds no count.
void ScanHint::ShowHint() { pending = true; }

bool ScanHint::HelpPopupOpen() const {
    if (!controller->baseExplaneCell) return false;
    const auto* config = controller->baseExplaneCell->GetBehaviour<ExplaneCellConfig>();
    return config && config->explaneCell && config->explaneCell->activeInHierarchy();
}

// After every per-frame step, so the help popup that the same click creates is seen.
void ScanHint::LateUpdate() {
    if (!pending) return;
    if (controller->page != pageStatus::none) {
        pending = false;
        return;
    }
    if (HelpPopupOpen() || !object().activeInHierarchy()) return;
    pending = false;
    // An earlier copy may not have removed itself yet, so it goes first and quick repeats don't
    // stack hints.
    if (hintCell) scene().Destroy(*hintCell);
    hintCell = scene().Instantiate(*hintPrefab, &object()).handle();
}

}  // namespace app
