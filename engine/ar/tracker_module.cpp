/*
 * Gets the tracker's function table from its module, or returns null with a reason when the build
 * defines no module.
 */
#include "engine/ar/tracker_module.h"

#include "engine/core/loadable_module.h"

namespace engine {

const TrackerModule* LoadTrackerModule(std::string& problem) {
#ifdef KELVARO_TRACKER_MODULE
    return LoadModuleOnce<TrackerModule>(KELVARO_TRACKER_MODULE, "kelvaro_tracker", problem);
#else
    problem = "this build has no OpenCV tracker";
    return nullptr;
#endif
}

}  // namespace engine
