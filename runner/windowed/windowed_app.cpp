#include "runner/windowed/windowed_app.h"

#include <iostream>

#include "engine/ar/camera/demo_camera.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/ui/button.h"
#include "runner/headless/data_dir_check.h"
#include "runner/services/front_end_services.h"
#include "runner/windowed/windowed_front_end.h"

namespace runner {

namespace {

constexpr int kCannotRun = 2;

// The app's home button, as the Escape (or Back) key presses it while it can be pressed.
void PressHomeButton(engine::Scene& scene) {
    engine::GameObject* home = scene.FindObject("btn_Home", false);
    if (home == nullptr) return;
    engine::Button* button = home->GetBehaviour<engine::Button>();
    if (button != nullptr && button->isActiveAndEnabled() && button->interactable()) button->Press();
}

}  // namespace

bool RunWindowFrame(WindowedFrontEnd& front, engine::Scene& scene, engine::DemoCamera* demo) {
    const FrameEvents events = front.PollEvents(scene);
    if (events.quit) return false;
    for (int i = 0; i < events.escapePresses; ++i) PressHomeButton(scene);
    if (demo != nullptr && events.digitKey >= 0) demo->ShowPage(events.digitKey);
    scene.Step(static_cast<float>(front.NextFrameTime()));
    front.Present();
    return true;
}

int RunWindowed(const WindowedAppConfig& config, const std::function<void(engine::Scene&)>& buildScene) {
    const std::filesystem::path dataDir = config.dataDir.value_or(engine::DataFolder::DefaultPath());
    if (const std::string problem = CheckDataFolder(dataDir); !problem.empty()) {
        std::cerr << "kelvaro: data folder: " << problem << '\n';
        return kCannotRun;
    }
    std::string lockProblem;
    const std::unique_ptr<engine::DataFolderLock> lock = engine::DataFolderLock::Acquire(dataDir, lockProblem);
    if (!lock) {
        std::cerr << "kelvaro: data folder: " << lockProblem << '\n';
        return kCannotRun;
    }
    WindowError error;
    std::unique_ptr<WindowedFrontEnd> front =
        WindowedFrontEnd::Open({"Kelvaro AR", config.width, config.height, config.fixedFrameTime}, error);
    if (front == nullptr) {
        std::cerr << "kelvaro: " << WindowErrorLine(error) << '\n';
        return kCannotRun;
    }
    {
        engine::Scene scene(config.seed);  // ends before the front end: it draws with its context
        front->Attach(scene);
        engine::DemoCamera* demo =
            InstallFrontEndServices(scene, {dataDir, FrontEnd::windowed, config.camera, {}}).demo;
        if (buildScene) buildScene(scene);
        while (!config.frames || scene.time().frameCount < *config.frames) {
            if (!RunWindowFrame(*front, scene, demo)) break;
        }
        scene.log().Write("frame time: " + std::to_string(front->averageFrameTime() * 1000.0) + " ms on average (" +
                          (front->vsync() ? "vsync" : "no vsync") + ", " + front->rendererName() + ")");
    }
    return 0;
}

}  // namespace runner
