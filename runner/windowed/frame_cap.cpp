/*
 * Keeps the time the next frame may start and returns how long is left until then.
 */
#include "runner/windowed/frame_cap.h"

namespace runner {

FrameCap::FrameCap(double framesPerSecond) : period_(framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 0.0) {}

double FrameCap::WaitBeforeNextFrame(double now) {
    if (next_ < 0.0 || now >= next_) {
        next_ = now + period_;
        return 0.0;
    }
    const double wait = next_ - now;
    // Stepping from the schedule, not from `now`, keeps small timing errors from adding up.
    next_ += period_;
    return wait;
}

}  // namespace runner
