#pragma once
// Runs the headless app without a script: a given number of frames as fast as they go, or,
// without a count, paced to the frame time until SIGINT or SIGTERM asks it to stop, which
// ends the run cleanly between two frames.

#include <cstdint>
#include <optional>

namespace runner {

class HeadlessApp;

// Returns the number of frames run.
std::int64_t RunFreely(HeadlessApp& app, std::optional<std::int64_t> frames);

}  // namespace runner
