/*
 * Turns elapsed time into a number of frames to step, by comparing the frames due since the first
 * call with those already counted as delivered.
 */
#include "engine/ar/camera/frame_pacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(bool realTime, double framesPerSecond)
    : realTime_(realTime), framesPerSecond_(framesPerSecond > 0.0 ? framesPerSecond : 30.0) {}

FramePacer::FramePacer(std::function<double()> seconds, double framesPerSecond)
    : realTime_(true), clock_(std::move(seconds)), framesPerSecond_(framesPerSecond > 0.0 ? framesPerSecond : 30.0) {}

double FramePacer::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int FramePacer::Advance() {
    if (!realTime_) return 1;
    const double now = Now();
    if (!started_) {
        started_ = true;
        start_ = now;
        delivered_ = 1;
        return 1;
    }
    const double elapsed = now - start_;
    // The 1 is the frame handed out at time zero. At 30 frames a second, 0.11 s gives 3 + 1 = 4
    // due; with 1 delivered, the caller steps 3.
    const long due = static_cast<long>(elapsed * framesPerSecond_) + 1;
    // After a stall, step a few frames and let the rest go rather than fast-forward.
    const int advance = static_cast<int>(std::clamp(due - delivered_, 0L, 4L));
    // The count jumps to `due` even when the step was capped, so frames dropped after a stall are
    // not owed later.
    delivered_ = std::max(delivered_, due);
    return advance;
}

}  // namespace engine
