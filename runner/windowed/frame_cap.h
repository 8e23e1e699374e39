#pragma once
// Holds the window's frames to a steady rate when the display does not (no vsync), so an
// idle app does not draw as fast as the processor allows. Frames are scheduled one period
// apart; a frame that runs late restarts the schedule instead of being followed by a burst.

namespace runner {

inline constexpr double kFrameCapRate = 60.0;

class FrameCap {
public:
    explicit FrameCap(double framesPerSecond = kFrameCapRate);

    // How long to wait, from `now` (seconds on a monotonic clock), before the next frame may
    // begin; 0 for the first frame and for a late one.
    double WaitBeforeNextFrame(double now);

private:
    double period_;
    double next_ = -1.0;
};

}  // namespace runner
