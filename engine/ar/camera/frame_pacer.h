#pragma once
// Paces a recorded source (a video, a folder of images) at its own frame rate, whatever the
// rate at which the app asks for frames. Without real time, every request is the next frame,
// which keeps headless runs and the track command deterministic. A source may instead follow
// a clock of its caller's (the scene's time in headless runs): frames are then due as that
// clock says, and runs stay repeatable.

#include <chrono>
#include <functional>

namespace engine {

class FramePacer {
public:
    FramePacer(bool realTime, double framesPerSecond);
    // Paced by `seconds`, a clock that never runs backwards.
    FramePacer(std::function<double()> seconds, double framesPerSecond);

    // How many frames to advance for this request: 1 each call without real time, else as
    // many as are due since the previous call (possibly 0).
    int Advance();

private:
    double Now() const;

    bool realTime_;
    std::function<double()> clock_;  // empty: the steady clock
    double framesPerSecond_;
    bool started_ = false;
    double start_ = 0.0;
    long delivered_ = 0;
};

}  // namespace engine
