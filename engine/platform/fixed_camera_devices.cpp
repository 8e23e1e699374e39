/*
 * Fills the default list, the back camera ahead of the front one.
 */
#include "engine/platform/fixed_camera_devices.h"

namespace engine {

FixedCameraDevices::FixedCameraDevices()
    : devices_{{"Virtual Back Camera", false, ""}, {"Virtual Front Camera", true, ""}} {}

}  // namespace engine
