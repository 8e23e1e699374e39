#pragma once
// Turns the tracker's per-frame results into the statuses targets report: detected on the
// first frame of a find, tracked while followed with a good pose, limited while the pose is
// poor, extended tracked for a short while after the target leaves the view (its last pose
// kept), and no pose once lost.

#include <array>
#include <vector>

#include <opencv2/core.hpp>

#include "engine/ar/vision/planar_tracker.h"

namespace engine {

struct StatusChange {
    int target = 0;
    int status = 0;

    bool operator==(const StatusChange&) const = default;
};

class TargetStatusSequence {
public:
    // Camera frames a lost target stays extended tracked.
    static constexpr int kExtendedFrames = 15;

    explicit TargetStatusSequence(int targetCount);

    // One camera frame's result; returns the targets whose status changed, with the new one.
    std::vector<StatusChange> Update(const vision::TrackingResult& result);

    int status(int target) const { return statuses_[static_cast<std::size_t>(target)]; }
    // Where the target's corners were last seen; kept while it is extended tracked.
    const std::array<cv::Point2f, 4>& lastCorners(int target) const {
        return lastCorners_[static_cast<std::size_t>(target)];
    }

private:
    std::vector<int> statuses_;
    std::vector<int> framesSinceSeen_;
    std::vector<std::array<cv::Point2f, 4>> lastCorners_;
};

}  // namespace engine
