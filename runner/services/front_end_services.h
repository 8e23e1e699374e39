#pragma once
// The services of the app's scene, installed by one function for both front ends, so the
// window and the headless runs differ only where a desktop differs from a test machine
// (browser, clock, pictures folder, sound device, device cameras) and in nothing the app's
// behaviours can tell apart: the same input, gestures and touch-area test, the same tracker
// service with either the simulated tracker or the OpenCV tracker on a camera source.
//
//   InstalledServices s = InstallFrontEndServices(scene, {dataDir, FrontEnd::headless, "demo"});
//   if (s.demo) s.demo->ShowPage(1);

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/ar/simulated_tracker.h"

namespace engine {
class DemoCameraControl;
class FixedClock;
class Scene;
}  // namespace engine

namespace runner {

enum class FrontEnd { windowed, headless };

struct FrontEndServicesConfig {
    std::filesystem::path dataDir;
    FrontEnd frontEnd = FrontEnd::headless;
    // The camera source the OpenCV tracker looks at (--camera); none: the simulated tracker.
    // Headless runs lock the source to the scene's frames, the window plays it in real time.
    std::optional<std::string> camera;
    // What the simulated tracker knows: the app's datasets.
    std::vector<engine::SimulatedDataSet> trackerDataSets;
};

struct InstalledServices {
    engine::SimulatedTracker* simulatedTracker = nullptr;  // when no camera is tracked
    engine::DemoCameraControl* demo = nullptr;                    // when the demo camera is tracked
    engine::FixedClock* fixedClock = nullptr;              // headless only
};

// Call once, on an empty scene, before the app's scene is built. What it installs is owned
// by the scene's services.
InstalledServices InstallFrontEndServices(engine::Scene& scene, const FrontEndServicesConfig& config);

}  // namespace runner
