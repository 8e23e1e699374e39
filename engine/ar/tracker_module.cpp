#include "engine/ar/tracker_module.h"

#include "engine/core/loadable_module.h"

namespace engine {

namespace {

struct Loaded {
    const TrackerModule* module = nullptr;
    std::string problem;
};

Loaded Load() {
    Loaded loaded;
#ifdef KELVARO_TRACKER_MODULE
    void* entry = LoadModuleEntry(KELVARO_TRACKER_MODULE, "kelvaro_tracker", loaded.problem);
    if (entry != nullptr) loaded.module = reinterpret_cast<const TrackerModule* (*)()>(entry)();
#else
    loaded.problem = "this build has no OpenCV tracker";
#endif
    return loaded;
}

}  // namespace

const TrackerModule* LoadTrackerModule(std::string& problem) {
    static const Loaded loaded = Load();
    problem = loaded.problem;
    return loaded.module;
}

}  // namespace engine
