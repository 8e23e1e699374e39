/*
 * Sets up a run without a window and steps it by a fixed frame time. Create secures the data
 * folder before the app object exists; the constructor then installs the services and keeps plain
 * pointers to those that later calls use. BuildScene belongs between Create and the first
 * RunFrame.
 */
#include "runner/headless/headless_app.h"

#include "engine/ar/simulated_tracker.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/fixed_clock.h"
#include "engine/platform/screen_service.h"
#include "engine/render/render_system.h"
#include "runner/headless/data_dir_check.h"
#include "runner/services/front_end_services.h"

namespace runner {

std::unique_ptr<HeadlessApp> HeadlessApp::Create(const HeadlessConfig& config, std::string& problem) {
    const std::filesystem::path dataDir = config.dataDir.value_or(engine::DataFolder::DefaultPath());
    problem = CheckDataFolder(dataDir);
    if (!problem.empty()) {
        problem = "data folder: " + problem;
        return nullptr;
    }
    // Follows the folder check, which creates the folder if it is missing. The lock ends up as the
    // app's first member, so it is released last, after the scene is gone.
    std::unique_ptr<engine::DataFolderLock> lock = engine::DataFolderLock::Acquire(dataDir, problem);
    if (!lock) {
        problem = "data folder: " + problem;
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<HeadlessApp>(new HeadlessApp(config, dataDir, std::move(lock)));
}

HeadlessApp::HeadlessApp(const HeadlessConfig& config, const std::filesystem::path& dataDir,
                         std::unique_ptr<engine::DataFolderLock> lock)
    : lock_(std::move(lock)), scene_(config.seed), frameTime_(config.frameTime) {
    const InstalledServices installed =
        InstallFrontEndServices(scene_, {dataDir, FrontEnd::headless, config.camera, config.trackerDataSets});
    clock_ = installed.fixedClock;
    tracker_ = installed.simulatedTracker;
    demo_ = installed.demo;
    scene_.Service<engine::ScreenService>().screen().SetSize(config.screenWidth, config.screenHeight);
    // The app's own pictures (the screenshot button) are drawn for real, as in the window.
    scene_.Service<engine::RenderSystem>().SetPictureBackend(&pictures_.backend());
}

void HeadlessApp::BuildScene(const SceneBuilder& builder) {
    if (sceneBuilt_) return;
    // Set before the builder runs, so a nested call can't build the scene twice.
    sceneBuilt_ = true;
    if (builder) builder(scene_);
}

void HeadlessApp::RunFrame() {
    // Clock and scene get the same rounded value: 1/60 becomes about 0.0166666675 as a float, and
    // giving the clock the unrounded double would let the two drift apart.
    const double step = steppedFrameTime();
    clock_->Advance(step);
    scene_.Step(static_cast<float>(step));
    // As a camera's tracker would, once the app has had its first frame to register for it.
    if (framesRun() == 1 && !manualTrackerStart_ && tracker_ != nullptr) tracker_->ReportStarted();
}

}  // namespace runner
