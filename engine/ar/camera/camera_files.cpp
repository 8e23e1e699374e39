/*
 * Fetches the table of camera openers from its separate module through the load-once helper.
 */
#include "engine/ar/camera/camera_files.h"

#include "engine/core/loadable_module.h"

namespace engine {

const CameraFiles* LoadCameraFiles(std::string& problem) {
    return LoadModuleOnce<CameraFiles>(KELVARO_CAMERA_FILES_MODULE, "kelvaro_camera_files", problem);
}

}  // namespace engine
