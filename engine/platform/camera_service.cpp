/*
 * Starts with a fixed camera list; Use swaps it and destroys the old one, ending references from
 * cameras().
 */
#include "engine/platform/camera_service.h"

#include "engine/platform/fixed_camera_devices.h"

namespace engine {

CameraService::CameraService(Scene&) : cameras_(std::make_unique<FixedCameraDevices>()) {}

void CameraService::Use(std::unique_ptr<CameraDevices> cameras) {
    if (cameras) {
        cameras_ = std::move(cameras);
    }
}

}  // namespace engine
