#pragma once
// What the scan screen shows while it searches for a page: a frame to aim with and the
// words "Point the camera at a page of the brochure"; and, hidden unless the front end
// films with the demo camera, the keys that lay that camera's pages down ("DemoKeys").

#include "engine/core/scene.h"

namespace content {

// Under `scanCell`, beneath its buttons.
void BuildScanGuide(engine::Scene& scene, engine::GameObject& scanCell);

}  // namespace content
