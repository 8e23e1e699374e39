#pragma once
// The status values trackers report for an image target. Other integers are legal too:
// they reach the handlers unchanged, and mean no usable pose.

namespace engine::TrackableStatus {

inline constexpr int noPose = 0;
inline constexpr int limited = 1;
inline constexpr int detected = 2;
inline constexpr int tracked = 3;
inline constexpr int extendedTracked = 4;

// The target is in view, or has just left it and its last pose still holds.
constexpr bool HasPose(int status) {
    return status == detected || status == tracked || status == extendedTracked;
}

}  // namespace engine::TrackableStatus
