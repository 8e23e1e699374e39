#include "runner/services/front_end_services.h"

#include <memory>

#include "engine/ar/demo_camera_control.h"
#include "engine/ar/scene_frame_camera_source.h"
#include "engine/ar/simulated_tracker.h"
#include "engine/ar/tracker_service.h"
#include "engine/audio/audio_system.h"
#include "engine/input/camera_touch_area.h"
#include "engine/input/gesture_system.h"
#include "engine/platform/browser_service.h"
#include "engine/platform/camera_service.h"
#include "engine/platform/clock_service.h"
#include "engine/platform/data_folder_service.h"
#include "engine/platform/fixed_clock.h"
#include "engine/platform/gallery_service.h"
#include "engine/platform/logging_browser.h"
#include "engine/platform/pictures_folder.h"
#include "engine/platform/settings_service.h"
#include "engine/platform/system_browser.h"
#include "engine/platform/system_clock.h"
#include "engine/platform/v4l2_camera_devices.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "runner/camera/real_tracker.h"

namespace runner {

namespace {

void InstallPlatform(engine::Scene& scene, const FrontEndServicesConfig& config, InstalledServices& installed) {
    scene.Service<engine::DataFolderService>().SetPath(config.dataDir);
    // Opened now, so a corrupt store is set aside and reported before the app starts.
    scene.Service<engine::SettingsService>().Open(config.dataDir / "settings.txt");
    if (config.frontEnd == FrontEnd::windowed) {
        scene.Service<engine::GalleryService>().SetPicturesRoot(engine::DefaultPicturesFolder());
        scene.Service<engine::GalleryService>().SetSavesInBackground(true);
        scene.Service<engine::BrowserService>().Use(std::make_unique<engine::SystemBrowser>(scene.log()));
        scene.Service<engine::ClockService>().Use(std::make_unique<engine::SystemClock>());
        scene.Service<engine::CameraService>().Use(std::make_unique<engine::V4l2CameraDevices>(scene.log()));
        scene.Service<engine::AudioSystem>().UseOutput(engine::AudioOutput::sdlDevice);
        return;
    }
    // Headless: files under the run's data folder, the browser only logs, the clock follows
    // the frames, audio keeps the virtual device and rendering the null renderer.
    scene.Service<engine::GalleryService>().SetPicturesRoot(config.dataDir / "gallery");
    scene.Service<engine::BrowserService>().Use(std::make_unique<engine::LoggingBrowser>(scene.log()));
    auto clock = std::make_unique<engine::FixedClock>();
    installed.fixedClock = clock.get();
    scene.Service<engine::ClockService>().Use(std::move(clock));
    scene.Service<engine::AudioSystem>();
    scene.Service<engine::RenderSystem>();
}

void InstallTracker(engine::Scene& scene, const FrontEndServicesConfig& config, InstalledServices& installed) {
    if (!config.camera) {
        auto tracker = std::make_unique<engine::SimulatedTracker>(scene, config.trackerDataSets);
        installed.simulatedTracker = tracker.get();
        scene.Service<engine::TrackerService>().Use(std::move(tracker));
        return;
    }
    const bool realTime = config.frontEnd == FrontEnd::windowed;
    installed.demo = UseRealTracker(scene, *config.camera, realTime);
    if (realTime) return;
    // The demo camera films at the scene's time; every source moves on once per frame. The
    // demo pointer stays valid: the wrapper owns the source it points into.
    if (installed.demo != nullptr) installed.demo->FollowClock([&scene] { return scene.time().time; });
    engine::TrackerService& tracker = scene.Service<engine::TrackerService>();
    tracker.UseCameraSource(std::make_unique<engine::SceneFrameCameraSource>(scene, tracker.TakeCameraSource()));
}

}  // namespace

InstalledServices InstallFrontEndServices(engine::Scene& scene, const FrontEndServicesConfig& config) {
    InstalledServices installed;
    InstallPlatform(scene, config, installed);
    // Touches reach the UI first, then the gestures; both front ends test touch areas alike.
    scene.Service<engine::EventSystem>();
    scene.Service<engine::GestureSystem>().SetTouchAreaTest(engine::CameraRayTouchAreaTest(scene));
    InstallTracker(scene, config, installed);
    return installed;
}

}  // namespace runner
