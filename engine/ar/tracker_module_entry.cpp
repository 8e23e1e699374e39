// The entry point of kelvaro_tracker: the OpenCV tracker and the camera sources, handed to
// the program that loads this module.

#include "engine/ar/tracker_module.h"

#include "engine/ar/camera/camera_files.h"
#include "engine/ar/camera/camera_source_factory.h"
#include "engine/ar/opencv_tracker.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::unique_ptr<ImageTracker> MakeTracker(Scene& scene, const std::filesystem::path& contentFolder) {
    return std::make_unique<OpenCvTracker>(scene, contentFolder);
}

TrackerCamera OpenCamera(std::string_view spec, const CameraDevices& devices, const std::filesystem::path& demoDataset,
                         Log& log, bool realTime) {
    OpenedCamera opened = OpenCameraSource(spec, devices, demoDataset, log, realTime);
    // Moving the unique_ptr leaves the camera object where it is, so the plain demo pointer into
    // it stays valid.
    return {std::move(opened.source), opened.demo};
}

std::unique_ptr<CameraSource> OpenWebcam(const CameraDevice& device, Log& log) {
    std::string problem;
    const CameraFiles* files = LoadCameraFiles(problem);
    if (files == nullptr) {
        log.Write("camera: no webcam support (" + problem + ")");
        return nullptr;
    }
    return files->openWebcam(device, log);
}

// The functions must stand in the order of TrackerModule's members. The table has static storage,
// so the pointer handed out holds for as long as the module stays loaded.
constexpr TrackerModule kTrackerModule{MakeTracker, OpenCamera, OpenWebcam};

}  // namespace

}  // namespace engine

// C linkage keeps the symbol's name unmangled, matching the plain name that LoadTrackerModule
// passes to LoadModuleOnce.
extern "C" const engine::TrackerModule* kelvaro_tracker() { return &engine::kTrackerModule; }
