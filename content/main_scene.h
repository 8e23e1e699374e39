#pragma once
// The app's main scene: the main controller with its anchors and templates, the
// overlays, the UI and the AR camera.

#include "engine/core/scene.h"

namespace content {

void BuildMainScene(engine::Scene& scene);

}  // namespace content
