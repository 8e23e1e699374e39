#pragma once
// Runs the headless app without a script: a given number of frames as fast as they go, or,
// without a count, paced to the frame time until SIGINT or SIGTERM asks it to stop, which
// ends the run cleanly between two frames.

#include <csignal>
#include <cstdint>
#include <optional>

namespace runner {

class HeadlessApp;

// Catches SIGINT and SIGTERM as a request to stop while it lives, and puts the previous
// handlers back. Held from the start of a run, a signal during start-up also ends it cleanly,
// before its first frame; a nested one keeps a request that came before it.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
    bool nested_ = false;
};

// Returns the number of frames run.
std::int64_t RunFreely(HeadlessApp& app, std::optional<std::int64_t> frames);

}  // namespace runner
