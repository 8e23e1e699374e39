#pragma once
// The app in a window: the scene with the services of a desktop run (the user's data and
// pictures folders, the system browser and clock, real sound, the device cameras, the
// image-target tracker on the camera of --camera), drawn
// and fed by the windowed front end at the display's pace until the window is closed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class DemoCameraControl;
class Scene;
}

namespace runner {

struct WindowedAppConfig {
    std::uint64_t seed = 1;
    int width = 1080;
    int height = 1920;
    std::optional<double> fixedFrameTime;          // --dt
    std::optional<std::filesystem::path> dataDir;  // unset: the XDG data folder
    std::optional<std::int64_t> frames;            // --frames: close after this many
    std::string camera = "auto";                   // --camera: what the tracker looks at
};

class WindowedFrontEnd;

// One frame of the app in its window: the window's events (Escape presses the home button,
// the digits bring the demo camera's pages into view), the scene's step, the picture shown.
// False, with nothing run, once the window is being closed.
bool RunWindowFrame(WindowedFrontEnd& front, engine::Scene& scene, engine::DemoCameraControl* demo);

// Runs until the window is closed (or the frame count is reached) and returns the program's exit status; a missing display
// or data folder is one line on standard error naming the problem, and status 2.
int RunWindowed(const WindowedAppConfig& config, const std::function<void(engine::Scene&)>& buildScene);

}  // namespace runner
