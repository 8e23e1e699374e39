#pragma once
// The hint over the scan screen that tells a new user what to do, and fades away.

#include "app/ui/ui_controller.h"
#include "engine/core/scene.h"

namespace content {

// Puts the hint's spawner on `scanCell` and binds it to the menu's scan buttons.
void BuildScanHint(engine::Scene& scene, engine::GameObject& scanCell, app::UIController& menu);

}  // namespace content
