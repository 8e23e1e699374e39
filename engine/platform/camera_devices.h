#pragma once
// The device's cameras, for the camera swap: which exist, what they are called and which
// face the user.

#include <string>
#include <vector>

namespace engine {

struct CameraDevice {
    std::string name;
    bool isFrontFacing = false;
    // Where a camera feed opens it ("/dev/video0"); empty for virtual cameras.
    std::string devicePath;

    bool operator==(const CameraDevice&) const = default;
};

class CameraDevices {
public:
    virtual ~CameraDevices() = default;

    // In the device's own order; looked up afresh on every call, so hot-plugged cameras show.
    virtual std::vector<CameraDevice> Devices() const = 0;
};

}  // namespace engine
