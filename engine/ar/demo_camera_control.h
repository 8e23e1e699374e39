#pragma once
// What the program steers of the built-in demo camera (engine/ar/camera/demo_camera.h),
// which lives in the tracker module: the page in view, and the clock it films at.

#include <functional>

namespace engine {

class DemoCameraControl {
public:
    virtual ~DemoCameraControl() = default;
    // 1, 2, 3 bring that page into view (replacing one shown), 0 takes it away; other
    // numbers, and pages the dataset lacks, are ignored with a log line.
    virtual void ShowPage(int page) = 0;
    // Films at the time `seconds` tells (the scene's, in headless runs) instead of its own;
    // for a camera without real time only.
    virtual void FollowClock(std::function<double()> seconds) = 0;
};

}  // namespace engine
