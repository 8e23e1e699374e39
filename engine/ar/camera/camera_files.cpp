#include "engine/ar/camera/camera_files.h"

#include "engine/core/loadable_module.h"

namespace engine {

namespace {

struct Loaded {
    const CameraFiles* files = nullptr;
    std::string problem;
};

Loaded Load() {
    Loaded loaded;
    void* entry = LoadModuleEntry(KELVARO_CAMERA_FILES_MODULE, "kelvaro_camera_files", loaded.problem);
    if (entry != nullptr) loaded.files = reinterpret_cast<const CameraFiles* (*)()>(entry)();
    return loaded;
}

}  // namespace

const CameraFiles* LoadCameraFiles(std::string& problem) {
    static const Loaded loaded = Load();
    problem = loaded.problem;
    return loaded.files;
}

}  // namespace engine
