#include "runner/camera/real_tracker.h"

#include "engine/ar/camera/camera_source_factory.h"
#include "content/brochure_files.h"
#include "engine/ar/content_folder.h"
#include "engine/ar/opencv_tracker.h"
#include "engine/ar/tracker_service.h"
#include "engine/core/scene.h"
#include "engine/platform/camera_service.h"

namespace runner {

engine::DemoCamera* UseRealTracker(engine::Scene& scene, std::string_view cameraSpec, bool realTime) {
    const std::optional<std::filesystem::path> content = engine::FindContentFolder(content::brochureBuildFolder);
    if (!content) {
        scene.log().Write(std::string("tracker: its data files were not found (set ") +
                          engine::kContentFolderVariable +
                          "); no page can be recognised, the page buttons still open pages");
        return nullptr;
    }
    engine::TrackerService& tracker = scene.Service<engine::TrackerService>();
    engine::OpenedCamera camera = engine::OpenCameraSource(
        cameraSpec, scene.Service<engine::CameraService>().cameras(), *content / "AR_Kelvaro", scene.log(), realTime);
    tracker.UseCameraSource(std::move(camera.source));
    tracker.Use(std::make_unique<engine::OpenCvTracker>(scene, *content));
    return camera.demo;
}

}  // namespace runner
