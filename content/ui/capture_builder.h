#pragma once
// The screenshot compositor: a camera of its own that sees only a canvas on the layer
// "Capture" (the picture as a raw image under the two weather overlays), which the main
// camera never draws.

#include "app/core/main_controller.h"
#include "engine/core/scene.h"

namespace content {

void BuildCapture(engine::Scene& scene, app::MainController& controller, engine::GameObject& mainCamera);

}  // namespace content
