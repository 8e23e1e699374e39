/*
 * Turns successive counter readings into frame steps, and keeps a running mean of the measured
 * times beside them.
 */
#include "runner/windowed/frame_clock.h"

#include <algorithm>

namespace runner {

namespace {

constexpr double kFirstFrameTime = 1.0 / 60.0;
// Weight of the newest frame in the running mean: about a second's worth at 60 Hz.
constexpr double kAverageWeight = 1.0 / 60.0;

}  // namespace

double ClampFrameTime(double seconds) { return std::clamp(seconds, 0.0, kMaxFrameTime); }

FrameClock::FrameClock(std::uint64_t ticksPerSecond, std::optional<double> fixedFrameTime)
    : ticksPerSecond_(ticksPerSecond > 0 ? ticksPerSecond : 1), fixed_(fixedFrameTime) {}

double FrameClock::Tick(std::uint64_t now) {
    const std::optional<std::uint64_t> previous = last_;
    last_ = now;
    if (!previous) return fixed_.value_or(kFirstFrameTime);
    // A reading that went backwards counts as 0; the unsigned subtraction would otherwise wrap to
    // a huge step.
    const double measured =
        now >= *previous ? static_cast<double>(now - *previous) / static_cast<double>(ticksPerSecond_) : 0.0;
    // An average of 0 means nothing measured yet, so the first measurement is taken whole.
    average_ = average_ == 0.0 ? measured : average_ + (measured - average_) * kAverageWeight;
    // A fixed step replaces only the returned value; the mean above still follows real time.
    return fixed_ ? *fixed_ : ClampFrameTime(measured);
}

}  // namespace runner
