#include "runner/headless/free_run.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>

#include "runner/headless/headless_app.h"

namespace runner {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

// Sleeps until `wake`, in slices short enough that a stop request ends the sleep at once
// (a signal cuts the slice short; one that lands between the check and the sleep waits for
// the slice's end at most), so a long frame time never delays the end of the run.
void SleepUnlessStopped(std::chrono::steady_clock::time_point wake) {
    constexpr auto kSlice = std::chrono::milliseconds(50);
    while (stopRequested == 0) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= wake) return;
        const auto nap = std::min<std::chrono::steady_clock::duration>(wake - now, kSlice);
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(nap);
        const timespec request{static_cast<time_t>(seconds.count()),
                               static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(nap - seconds).count())};
        nanosleep(&request, nullptr);
    }
}

}  // namespace

StopSignals::StopSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
    nested_ = previousTerm_.sa_handler == RequestStop;
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
    if (!nested_) stopRequested = 0;
}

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
        SleepUnlessStopped(next);
    }
    return run;
}

}  // namespace runner
