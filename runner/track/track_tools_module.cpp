// The entry point of kelvaro_track_tools, handed to the program that loads this module.

#include "runner/track/export_targets.h"
#include "runner/track/track_command.h"
#include "runner/track/track_tools.h"

namespace {

constexpr runner::TrackTools kTrackTools{runner::RunTrackCommand, runner::RunExportTargets};

}  // namespace

extern "C" const runner::TrackTools* kelvaro_track_tools() { return &kTrackTools; }
