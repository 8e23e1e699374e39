#pragma once
// Puts the OpenCV image-target tracker and a camera source (--camera SOURCE, "auto" in the
// window) in place of the simulated tracker. Without the tracker's generated data files or
// its module the scene keeps the simulated tracker and the log says so: the page buttons
// still open pages.

#include <string_view>

namespace engine {
class DemoCameraControl;
class Scene;
}

namespace runner {

// `realTime`: recorded sources play at their own pace (the window) rather than one frame
// per app frame (headless runs). Returns the demo camera when that is what looks at the
// brochure (owned by the tracker service), so keys can bring its pages into view.
engine::DemoCameraControl* UseRealTracker(engine::Scene& scene, std::string_view cameraSpec, bool realTime);

// Starts loading the tracker's module on a worker, so that UseRealTracker later finds it
// loaded; for the window, whose own start-up leaves the time to do so.
void PreloadRealTracker();

}  // namespace runner
