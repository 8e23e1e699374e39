#pragma once
// Cameras given by a list, for headless runs and tests.

#include <utility>

#include "engine/platform/camera_devices.h"

namespace engine {

class FixedCameraDevices : public CameraDevices {
public:
    // One back camera "Virtual Back Camera" and one front camera "Virtual Front Camera".
    FixedCameraDevices();
    explicit FixedCameraDevices(std::vector<CameraDevice> devices) : devices_(std::move(devices)) {}

    std::vector<CameraDevice> Devices() const override { return devices_; }

private:
    std::vector<CameraDevice> devices_;
};

}  // namespace engine
