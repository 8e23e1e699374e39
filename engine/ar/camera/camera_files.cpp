#include "engine/ar/camera/camera_files.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

struct Loaded {
    const CameraFiles* files = nullptr;
    std::string problem;
};

Loaded Load() {
    // The module stays loaded for the life of the process: the sources it made may live
    // until the very end, and unloading it would pull their code away.
    void* module = dlopen(KELVARO_CAMERA_FILES_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = dlerror();
        return {nullptr, std::string("cannot load ") + KELVARO_CAMERA_FILES_MODULE + " (" +
                             (error != nullptr ? error : "unknown error") + ")"};
    }
    using Entry = const CameraFiles* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, "kelvaro_camera_files"));
    if (entry == nullptr) return {nullptr, std::string(KELVARO_CAMERA_FILES_MODULE) + " lacks its entry point"};
    return {entry(), {}};
}

}  // namespace

const CameraFiles* LoadCameraFiles(std::string& problem) {
    static const Loaded loaded = Load();
    problem = loaded.problem;
    return loaded.files;
}

}  // namespace engine
