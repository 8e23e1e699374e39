// The main controller's side of off-target mode: handing a shown diorama over to
// the fixed anchor in front of the camera once no printed page carries it.

#include "app/core/main_controller.h"
#include "app/scenes/airport/airport_scene.h"

namespace app {

void MainController::OffTarget() {
    if (!pageCell) return;
    pageCell->SetParent(&*targetOffCell, false);
    effectCell->SetParent(&*targetOffCell, false);
    makingCell = targetOffCell;
    if (auto* airport = pageCell->GetBehaviour<AirportScene>()) airport->DestroyAllUnusedParticle();
}

engine::Routine MainController::WaitOffTarget() {
    while (!pageCell) co_await engine::NextFrame();
    OffTarget();
}

}  // namespace app
