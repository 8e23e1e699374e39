#pragma once
// Opens the camera the command line names (--camera SOURCE):
//   auto               the first V4L2 webcam of the device camera list, else the demo camera
//   /dev/videoN or N   that webcam
//   a video file       played in a loop
//   a folder or image  its images played in name order, in a loop
//   demo               the built-in demo camera
// Whatever fails falls back to the demo camera, with a log line saying what failed.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/ar/camera/demo_camera.h"
#include "engine/ar/camera_source.h"
#include "engine/platform/camera_devices.h"

namespace engine {

class Log;

struct OpenedCamera {
    std::unique_ptr<CameraSource> source;
    // The demo camera when that is what was opened, for the page keys; owned by `source`.
    DemoCamera* demo = nullptr;
};

// `devices` is the device camera list (the same one the camera swap shows); the demo camera
// takes its pictures from the dataset in `demoDataset`. Recorded sources run in real time when
// `realTime` is set, else one frame per request.
OpenedCamera OpenCameraSource(std::string_view spec, const CameraDevices& devices,
                              const std::filesystem::path& demoDataset, Log& log, bool realTime);

}  // namespace engine
