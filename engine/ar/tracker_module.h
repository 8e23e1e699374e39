#pragma once
// The image-target tracker on OpenCV, with the camera sources it looks through, is built into
// a module of its own (kelvaro_tracker), loaded the first time the real tracker or a camera
// feed is asked for. OpenCV's core, image processing, features, geometry and video modules
// and what they bring (LAPACK, TBB, protobuf) take a good part of a start's time, so a run on
// the simulated tracker never maps them.
//
//   std::string problem;
//   if (const TrackerModule* module = LoadTrackerModule(problem)) {
//       tracker.Use(module->makeTracker(scene, contentFolder));
//   }

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ar/camera_source.h"
#include "engine/ar/demo_camera_control.h"
#include "engine/ar/image_tracker.h"
#include "engine/platform/camera_devices.h"

namespace engine {

class Log;
class Scene;

struct TrackerCamera {
    std::unique_ptr<CameraSource> source;
    // The demo camera when that is what was opened, for the page keys; owned by `source`.
    DemoCameraControl* demo = nullptr;
};

// What the module offers. What they return may live until the end of the process; the log
// and the scene must outlive it.
struct TrackerModule {
    // The OpenCV tracker of `scene` on the datasets in `contentFolder`
    // (engine/ar/opencv_tracker.h).
    std::unique_ptr<ImageTracker> (*makeTracker)(Scene& scene, const std::filesystem::path& contentFolder);
    // The camera the command line names (engine/ar/camera/camera_source_factory.h).
    TrackerCamera (*openCamera)(std::string_view spec, const CameraDevices& devices,
                                const std::filesystem::path& demoDataset, Log& log, bool realTime);
    // A device camera's feed; nothing, after logging why, when it cannot be opened.
    std::unique_ptr<CameraSource> (*openWebcam)(const CameraDevice& device, Log& log);
};

// Loads the module on the first call (from any thread: a second caller waits for the first)
// and keeps it loaded; later calls return the same offers. Nothing, with `problem` saying why,
// when it cannot be loaded or the build has no OpenCV.
const TrackerModule* LoadTrackerModule(std::string& problem);

}  // namespace engine

// The module's one exported symbol.
extern "C" const engine::TrackerModule* kelvaro_tracker();
