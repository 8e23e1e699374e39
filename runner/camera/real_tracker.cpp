/*
 * Replaces the scene's tracker and camera source with real ones. The two lookups that can fail,
 * the content folder and the module, come before the tracker service is touched, so a null return
 * from either leaves the present tracker in place. After them the camera source goes to the
 * service first and the tracker second, both moved in.
 */
#include "runner/camera/real_tracker.h"

#include <thread>

#include "app/tracking/brochure_dataset.h"
#include "content/brochure_files.h"
#include "engine/ar/content_folder.h"
#include "engine/ar/tracker_module.h"
#include "engine/ar/tracker_service.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/camera_service.h"

namespace runner {

engine::DemoCameraControl* UseRealTracker(engine::Scene& scene, std::string_view cameraSpec, bool realTime) {
    const std::optional<std::filesystem::path> content = engine::FindContentFolder(content::brochureBuildFolder);
    if (!content) {
        scene.log().Write(std::string("tracker: its data files were not found (set ") +
                          engine::kContentFolderVariable +
                          "); no page can be recognised, the page buttons still open pages");
        return nullptr;
    }
    std::string problem;
    const engine::TrackerModule* module = engine::LoadTrackerModule(problem);
    if (module == nullptr) {
        scene.log().Write("tracker: " + problem + "; no page can be recognised, the page buttons still open pages");
        return nullptr;
    }
    engine::TrackerService& tracker = scene.Service<engine::TrackerService>();
    // `source` is moved away on the next line, while `demo` stays readable in `camera` for the
    // return value.
    engine::TrackerCamera camera = module->openCamera(
        cameraSpec, scene.Service<engine::CameraService>().cameras(), *content / "AR_Kelvaro", scene.log(), realTime);
    tracker.UseCameraSource(std::move(camera.source));
    std::unique_ptr<engine::ImageTracker> real = module->makeTracker(scene, *content);
    // Loaded on the tracker's worker while the app starts, so the dataset loader finds it ready.
    real->PreloadDataSet(app::brochureDataSetName);
    tracker.Use(std::move(real));
    return camera.demo;
}

void PreloadRealTracker() {
    // Nobody waits for this thread and its `problem` is dropped; UseRealTracker loads the module
    // again and logs a failure itself.
    std::thread([] {
        std::string problem;
        engine::LoadTrackerModule(problem);
    }).detach();
}

}  // namespace runner
