/*
 * Runs a small state machine per target, stepped once for each tracking result, and returns only
 * the statuses that changed. A result names at most one target; the others decay from detected or
 * tracked to extended tracked and then to no pose, or from limited straight to no pose.
 */
#include "engine/ar/target_status_sequence.h"

#include "engine/ar/trackable_status.h"

namespace engine {

TargetStatusSequence::TargetStatusSequence(int targetCount)
    : statuses_(static_cast<std::size_t>(targetCount), TrackableStatus::noPose),
      framesSinceSeen_(static_cast<std::size_t>(targetCount), 0),
      lastCorners_(static_cast<std::size_t>(targetCount)) {}

std::vector<StatusChange> TargetStatusSequence::Update(const vision::TrackingResult& result) {
    std::vector<StatusChange> changes;
    for (std::size_t t = 0; t < statuses_.size(); ++t) {
        const int previous = statuses_[t];
        int next = previous;
        if (result.target == static_cast<int>(t)) {
            framesSinceSeen_[t] = 0;
            lastCorners_[t] = result.corners;
            const bool wasOutOfView = previous == TrackableStatus::noPose || previous == TrackableStatus::extendedTracked;
            if (result.quality == vision::TrackingQuality::poor) {
                next = TrackableStatus::limited;
            } else if (result.newlyFound || wasOutOfView) {
                // A target returning from extended tracked passes through detected again, while
                // one returning from limited goes straight to tracked unless the result calls it
                // newly found.
                next = TrackableStatus::detected;
            } else {
                next = TrackableStatus::tracked;
            }
        } else if (previous == TrackableStatus::detected || previous == TrackableStatus::tracked) {
            // Left the view with a good pose: keep that pose a little while.
            next = TrackableStatus::extendedTracked;
            framesSinceSeen_[t] = 1;
        } else if (previous == TrackableStatus::extendedTracked) {
            // The frame that lost the target already counted as 1, so the 15th frame without it
            // still keeps the status and the 16th, with a count of 16, ends it.
            if (++framesSinceSeen_[t] > kExtendedFrames) next = TrackableStatus::noPose;
        } else if (previous == TrackableStatus::limited) {
            // A poor pose is not worth keeping.
            next = TrackableStatus::noPose;
        }
        if (next != previous) {
            statuses_[t] = next;
            changes.push_back({static_cast<int>(t), next});
        }
    }
    return changes;
}

}  // namespace engine
