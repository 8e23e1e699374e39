/*
 * Runs the app in a window, from the start-up checks to the exit status. RunWindowed checks and
 * locks the data folder, opens the window while a worker thread builds the scene, joins the two,
 * then calls RunWindowFrame until the window is closed or the frame count is reached. A failure
 * before that loop prints one line and returns kCannotRun. The locals are destroyed in reverse
 * order, so their order of declaration is part of the design.
 */
#include "runner/windowed/windowed_app.h"

#include <chrono>
#include <iostream>

#include "engine/ar/demo_camera_control.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/screen_service.h"
#include "engine/ui/keyboard_navigation.h"
#include "runner/camera/real_tracker.h"
#include "runner/headless/data_dir_check.h"
#include "runner/services/front_end_services.h"
#include "runner/windowed/picture_warmup.h"
#include "runner/windowed/windowed_front_end.h"

namespace runner {

namespace {

constexpr int kCannotRun = 2;

}  // namespace

// Events go in before the step so that the step sees them, and Present comes last because it shows
// what the step rendered. A negative digitKey is passed over, while 0 still reaches ShowPage.
bool RunWindowFrame(WindowedFrontEnd& front, engine::Scene& scene, engine::DemoCameraControl* demo) {
    const FrameEvents events = front.PollEvents(scene);
    if (events.quit) return false;
    for (engine::NavigationKey key : events.keys) scene.Service<engine::KeyboardNavigation>().Feed(key);
    if (demo != nullptr && events.digitKey >= 0) demo->ShowPage(events.digitKey);
    scene.Step(static_cast<float>(front.NextFrameTime()));
    front.Present();
    return true;
}

int RunWindowed(const WindowedAppConfig& config, const std::function<void(engine::Scene&)>& buildScene) {
    const auto start = std::chrono::steady_clock::now();
    const std::filesystem::path dataDir = config.dataDir.value_or(engine::DataFolder::DefaultPath());
    if (const std::string problem = CheckDataFolder(dataDir); !problem.empty()) {
        std::cerr << "kelvaro: data folder: " << problem << '\n';
        return kCannotRun;
    }
    std::string lockProblem;
    // Held until this function returns. As it is declared before the scene, it is released only
    // after the scene is gone.
    const std::unique_ptr<engine::DataFolderLock> lock = engine::DataFolderLock::Acquire(dataDir, lockProblem);
    if (!lock) {
        std::cerr << "kelvaro: data folder: " << lockProblem << '\n';
        return kCannotRun;
    }
    // Mapped while the window and its GL context are made, so the scene finds it loaded.
    PreloadRealTracker();
    std::unique_ptr<WindowedFrontEnd> front;  // outlives the scene: its renderer uses the context
    std::unique_ptr<engine::Scene> scene;
    // Made from a reference to the scene, so it is declared after it and destroyed first.
    std::unique_ptr<PictureWarmup> warmup;
    engine::DemoCameraControl* demo = nullptr;
    // The scene is built, and its pictures made, while the window opens.
    const auto build = [&](int screenWidth, int screenHeight) {
        // Runs on Open's worker thread and fills locals captured by reference. Open returns only
        // after this work has finished, so the main thread reads scene and demo without a lock.
        scene = std::make_unique<engine::Scene>(config.seed);
        scene->Service<engine::ScreenService>().screen().SetSize(screenWidth, screenHeight);
        demo = InstallFrontEndServices(*scene, {dataDir, FrontEnd::windowed, config.camera, {}}).demo;
        if (buildScene) buildScene(*scene);
        // With the demo camera the scan screen names the keys that lay its pages down.
        if (engine::GameObject* keys = scene->FindObject("DemoKeys"); keys != nullptr && demo != nullptr) {
            keys->SetActive(true);
        }
        warmup = std::make_unique<PictureWarmup>(*scene);
    };
    WindowError error;
    front = WindowedFrontEnd::Open({"Kelvaro AR", config.width, config.height, config.fixedFrameTime}, error, build);
    // Without a display the build never ran and scene is still null, so this return must come
    // before scene is used.
    if (front == nullptr) {
        std::cerr << "kelvaro: " << WindowErrorLine(error) << '\n';
        return kCannotRun;
    }
    front->Attach(*scene);
    // With a limit of 3 the body runs while frameCount is below 3; without one, only a quit ends
    // the loop.
    while (!config.frames || scene->time().frameCount < *config.frames) {
        if (!RunWindowFrame(*front, *scene, demo)) break;
        if (scene->time().frameCount == 1) {
            const auto shown = std::chrono::steady_clock::now() - start;
            scene->log().Write("window: first frame shown " +
                               std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(shown).count()) +
                               " ms after start");
        }
    }
    scene->log().Write("frame time: " + std::to_string(front->averageFrameTime() * 1000.0) + " ms on average (" +
                       (front->vsync() ? "vsync" : "no vsync") + ", " + front->rendererName() + ")");
    return 0;
}

}  // namespace runner
