#pragma once
// The desktop's cameras: the Video4Linux nodes /dev/video* that can capture video. Webcams
// often expose a second, metadata-only node per camera; those are left out. Laptops have no
// notion of a back camera, so a camera counts as front-facing when its name says it is built
// in or faces the user.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/platform/camera_devices.h"

namespace engine {

class Log;

class V4l2CameraDevices : public CameraDevices {
public:
    // `deviceFolder` holds the video<N> nodes; tests point it elsewhere. Nodes that cannot be
    // opened or queried are skipped with a log line. The log must outlive the object.
    explicit V4l2CameraDevices(Log& log, std::filesystem::path deviceFolder = "/dev");

    // Ordered by node number.
    std::vector<CameraDevice> Devices() const override;

private:
    Log& log_;
    std::filesystem::path deviceFolder_;
};

// Whether VIDIOC_QUERYCAP's answer describes a capture node; `deviceCaps` counts only when
// `capabilities` carries V4L2_CAP_DEVICE_CAPS.
bool IsCaptureNode(std::uint32_t capabilities, std::uint32_t deviceCaps);

// Contains "Integrated", "Front", "FaceTime" or "User Facing", in any case.
bool IsFrontFacingCameraName(std::string_view name);

}  // namespace engine
