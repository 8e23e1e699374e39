#include "runner/headless/headless_app.h"

#include "engine/ar/simulated_tracker.h"
#include "engine/ar/tracker_service.h"
#include "engine/audio/audio_system.h"
#include "engine/input/gesture_system.h"
#include "engine/platform/browser_service.h"
#include "engine/platform/clock_service.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/data_folder_service.h"
#include "engine/platform/fixed_clock.h"
#include "engine/platform/gallery_service.h"
#include "engine/platform/logging_browser.h"
#include "engine/platform/screen_service.h"
#include "engine/platform/settings_service.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "runner/headless/data_dir_check.h"

namespace runner {

std::unique_ptr<HeadlessApp> HeadlessApp::Create(const HeadlessConfig& config, std::string& problem) {
    const std::filesystem::path dataDir = config.dataDir.value_or(engine::DataFolder::DefaultPath());
    problem = CheckDataFolder(dataDir);
    if (!problem.empty()) {
        problem = "data folder: " + problem;
        return nullptr;
    }
    std::unique_ptr<engine::DataFolderLock> lock = engine::DataFolderLock::Acquire(dataDir, problem);
    if (!lock) {
        problem = "data folder: " + problem;
        return nullptr;
    }
    return std::unique_ptr<HeadlessApp>(new HeadlessApp(config, dataDir, std::move(lock)));
}

HeadlessApp::HeadlessApp(const HeadlessConfig& config, const std::filesystem::path& dataDir,
                         std::unique_ptr<engine::DataFolderLock> lock)
    : lock_(std::move(lock)), scene_(config.seed), frameTime_(config.frameTime) {
    scene_.Service<engine::DataFolderService>().SetPath(dataDir);
    // Opened now, so a corrupt store is set aside and reported before the app starts.
    scene_.Service<engine::SettingsService>().Open(dataDir / "settings.txt");
    scene_.Service<engine::GalleryService>().SetPicturesRoot(dataDir / "gallery");
    scene_.Service<engine::BrowserService>().Use(std::make_unique<engine::LoggingBrowser>(scene_.log()));
    auto clock = std::make_unique<engine::FixedClock>();
    clock_ = clock.get();
    scene_.Service<engine::ClockService>().Use(std::move(clock));
    scene_.Service<engine::ScreenService>().screen().SetSize(config.screenWidth, config.screenHeight);
    auto tracker = std::make_unique<engine::SimulatedTracker>(scene_, config.trackerDataSets);
    tracker_ = tracker.get();
    scene_.Service<engine::TrackerService>().Use(std::move(tracker));
    // Created before the app's behaviours so their phase hooks run first. Audio and
    // rendering keep the headless devices they start with (virtual audio, null renderer);
    // touches reach the UI first, then the gestures, as in the windowed front end.
    scene_.Service<engine::AudioSystem>();
    scene_.Service<engine::RenderSystem>();
    scene_.Service<engine::EventSystem>();
    scene_.Service<engine::GestureSystem>();
}

void HeadlessApp::BuildScene(const SceneBuilder& builder) {
    if (sceneBuilt_) return;
    sceneBuilt_ = true;
    if (builder) builder(scene_);
}

void HeadlessApp::RunFrame() {
    const double step = steppedFrameTime();
    clock_->Advance(step);
    scene_.Step(static_cast<float>(step));
    // As a camera's tracker would, once the app has had its first frame to register for it.
    if (framesRun() == 1 && !manualTrackerStart_) tracker_->ReportStarted();
}

}  // namespace runner
