/*
 * Runs a tool by getting the module's table of function pointers and calling the entry that `tool`
 * selects, with that entry's result as the exit status.
 */
#include "runner/track/track_tools.h"

#include "engine/core/loadable_module.h"

namespace runner {

int RunTrackTool(TrackTool tool, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
#ifdef KELVARO_TRACK_TOOLS_MODULE
    std::string problem;
    if (const auto* tools = engine::LoadModuleOnce<TrackTools>(KELVARO_TRACK_TOOLS_MODULE, "kelvaro_track_tools", problem)) {
        return (tool == TrackTool::track ? tools->track : tools->exportTargets)(args, out, err);
    }
    // Reached only when no table came back, so neither tool has run.
    err << "kelvaro: " << problem << '\n';
#else
    (void)tool;
    (void)args;
    (void)out;
    err << "kelvaro: this build has no tracker tools (it was built without OpenCV)\n";
#endif
    return 1;
}

}  // namespace runner
