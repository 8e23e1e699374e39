#pragma once
// The frame times a headless run accepts, from the command line and from scripts alike.
// Below a microsecond a frame time is lost in the scene's single-precision clock (a run of
// `seconds 1` would never end); above ten seconds it is no frame but a jump, and loops that
// catch up on it (emission, animation events) would do hours of work in one frame.

#include <string>

namespace runner {

inline constexpr double kMinFrameTime = 1e-6;
inline constexpr double kMaxFrameTime = 10.0;

inline bool IsAcceptedFrameTime(double seconds) { return seconds >= kMinFrameTime && seconds <= kMaxFrameTime; }

// For messages: "a frame time from 0.000001 to 10 seconds".
inline std::string AcceptedFrameTimes() { return "a frame time from 0.000001 to 10 seconds"; }

}  // namespace runner
