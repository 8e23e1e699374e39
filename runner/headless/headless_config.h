#pragma once
// What a headless run is set up with: the program's options that shape the scene and its
// services, and the function that builds the app's scene into it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ar/simulated_tracker.h"

namespace engine {
class Scene;
}

namespace runner {

// Builds the app's scene (objects, behaviours, templates) into an empty scene.
using SceneBuilder = std::function<void(engine::Scene&)>;

struct HeadlessConfig {
    std::uint64_t seed = 1;           // the engine's default seed
    double frameTime = 1.0 / 60.0;    // seconds per frame
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::optional<std::filesystem::path> dataDir;  // unset: the XDG data folder
    std::optional<std::string> camera;             // --camera: the OpenCV tracker on this source
    // What the simulated tracker knows: the app's datasets.
    std::vector<engine::SimulatedDataSet> trackerDataSets;
};

}  // namespace runner
