#pragma once
// The tracker's command-line tools (`kelvaro track`, `kelvaro export-targets`) work on OpenCV,
// so they are built into a module of their own (kelvaro_track_tools), loaded only when one of
// them is run: the program itself links no OpenCV library.

#include <ostream>
#include <string>
#include <vector>

namespace runner {

enum class TrackTool { track, exportTargets };

// Runs the tool on `args` (the words after its name) as RunTrackCommand or RunExportTargets
// do; 1 with a line on `err` when the module cannot be loaded.
int RunTrackTool(TrackTool tool, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct TrackTools {
    int (*track)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    int (*exportTargets)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace runner

// The module's one exported symbol.
extern "C" const runner::TrackTools* kelvaro_track_tools();
