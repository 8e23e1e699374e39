#pragma once
// The windowed front end's frame time: measured between frames on the system's monotonic
// clock and clamped to at most a third of a second, so a stall (a dragged window, a
// debugger stop) becomes one long frame instead of a jump that throws objects through the
// scene. A fixed frame time (the --dt option) replaces the measurement.

#include <cstdint>
#include <optional>

namespace runner {

inline constexpr double kMaxFrameTime = 1.0 / 3.0;

// Clamps a measured step into [0, kMaxFrameTime].
double ClampFrameTime(double seconds);

class FrameClock {
public:
    // `ticksPerSecond` and the readings of `Tick` come from one counter (SDL's performance
    // counter in the app).
    explicit FrameClock(std::uint64_t ticksPerSecond, std::optional<double> fixedFrameTime = std::nullopt);

    // The step of the frame beginning at counter reading `now`; the first frame, with
    // nothing measured yet, takes 1/60 s.
    double Tick(std::uint64_t now);

    // Mean of the measured (unclamped) frame times over the last second or so, for the
    // frame-time report; 0 before any frame was measured.
    double averageFrameTime() const { return average_; }

private:
    std::uint64_t ticksPerSecond_;
    std::optional<double> fixed_;
    std::optional<std::uint64_t> last_;
    double average_ = 0.0;
};

}  // namespace runner
