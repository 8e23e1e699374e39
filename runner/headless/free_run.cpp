#include "runner/headless/free_run.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "runner/headless/headless_app.h"

namespace runner {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

// Installs the stop handlers for the lifetime of a run and puts the previous ones back.
class StopSignals {
public:
    StopSignals() {
        stopRequested = 0;
        struct sigaction action {};
        action.sa_handler = RequestStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

}  // namespace

std::int64_t RunFreely(HeadlessApp& app, std::optional<std::int64_t> frames) {
    const StopSignals signals;
    std::int64_t run = 0;
    if (frames) {
        for (; run < *frames && stopRequested == 0; ++run) app.RunFrame();
        return run;
    }
    // Paced, so an open-ended run shows the app at its own speed instead of spinning a core.
    using Clock = std::chrono::steady_clock;
    Clock::time_point next = Clock::now();
    while (stopRequested == 0) {
        app.RunFrame();
        ++run;
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(app.frameTime()));
        std::this_thread::sleep_until(next);
    }
    return run;
}

}  // namespace runner
