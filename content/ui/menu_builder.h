#pragma once
// The start menu on the main UI object: the main menu with its scan, how-to, preview,
// page and brochure buttons, the how-to screen, the brochure preview with its page-curl
// book and arrows, and the menu behaviour that runs them.

#include "app/ui/ui_controller.h"
#include "engine/core/scene.h"

namespace content {

// `uiCell` receives the screens above `scanCell`, and the UIController.
app::UIController& BuildMenus(engine::Scene& scene, engine::GameObject& uiCell, engine::GameObject& scanCell);

}  // namespace content
