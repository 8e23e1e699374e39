#pragma once
// Paces a recorded source (a video, a folder of images) at its own frame rate, whatever the
// rate at which the app asks for frames. Without real time, every request is the next frame,
// which keeps headless runs and the track command deterministic.

#include <chrono>

namespace engine {

class FramePacer {
public:
    FramePacer(bool realTime, double framesPerSecond);

    // How many frames to advance for this request: 1 each call without real time, else as
    // many as are due since the previous call (possibly 0).
    int Advance();

private:
    bool realTime_;
    double framesPerSecond_;
    bool started_ = false;
    std::chrono::steady_clock::time_point start_;
    long delivered_ = 0;
};

}  // namespace engine
