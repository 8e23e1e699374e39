#pragma once
// The device's cameras, as behaviours reach them: scene.Service<CameraService>().cameras().
// Starts with the headless FixedCameraDevices (one virtual back, one virtual front camera);
// the windowed program installs V4l2CameraDevices.

#include <memory>

#include "engine/core/scene.h"
#include "engine/platform/camera_devices.h"

namespace engine {

class CameraService : public Service {
public:
    explicit CameraService(Scene& scene);

    void Use(std::unique_ptr<CameraDevices> cameras);

    CameraDevices& cameras() { return *cameras_; }

private:
    std::unique_ptr<CameraDevices> cameras_;
};

}  // namespace engine
