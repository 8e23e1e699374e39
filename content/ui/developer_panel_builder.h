#pragma once
// The hidden developer panel on the main menu: the app's title is its unlock button, and a
// row below the subtitle holds the mode button and the info text, invisible until used.

#include "app/core/main_controller.h"
#include "app/ui/ui_controller.h"
#include "engine/core/scene.h"

namespace content {

void BuildDeveloperPanel(engine::Scene& scene, app::UIController& menu, app::MainController& controller);

}  // namespace content
