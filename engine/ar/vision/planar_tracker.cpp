#include "engine/ar/vision/planar_tracker.h"

#include <opencv2/imgproc.hpp>

#include "engine/ar/vision/view_geometry.h"

namespace engine::vision {

namespace {

// Below this share of its seeded corners, tracking hands over to detection, which re-seeds.
constexpr double kReseedSurvival = 0.5;
// Fewer inliers than this make a pose too shaky to count as good.
constexpr int kGoodInliers = 16;
constexpr int kMaxWorkingWidth = 800;
constexpr int kWorkingWidth = 640;

}  // namespace

PlanarTracker::PlanarTracker(std::vector<TargetModel> targets) : targets_(std::move(targets)), detector_(targets_) {}

void PlanarTracker::Reset() {
    frameTracker_.Stop();
    trackedTarget_ = -1;
}

TrackingResult PlanarTracker::Detect(const cv::Mat& gray, bool wasTracking) {
    TrackingResult result;
    result.ranDetection = true;
    // While a page is tracked, the quick search is enough to key it anew.
    const std::optional<Detection> found = detector_.Detect(gray, !wasTracking);
    if (!found) return result;
    const TargetModel& model = targets_[static_cast<std::size_t>(found->target)];
    if (!frameTracker_.Start(gray, found->homography, model.pictureSize, detector_.frameFeatures())) return result;
    result.target = found->target;
    result.quality = TrackingQuality::good;
    result.newlyFound = !wasTracking || found->target != trackedTarget_;
    result.homography = found->homography;
    result.corners = ProjectCorners(found->homography, model.pictureSize);
    trackedTarget_ = found->target;
    return result;
}

TrackingResult PlanarTracker::Process(const cv::Mat& gray) {
    if (gray.cols <= kMaxWorkingWidth) return ProcessAtWorkingSize(gray);
    const double scale = static_cast<double>(kWorkingWidth) / gray.cols;
    cv::resize(gray, shrunk_, cv::Size(), scale, scale, cv::INTER_AREA);
    TrackingResult r = ProcessAtWorkingSize(shrunk_);
    const cv::Matx33d grow(1.0 / scale, 0, 0, 0, 1.0 / scale, 0, 0, 0, 1);
    r.homography = grow * r.homography;
    for (cv::Point2f& c : r.corners) c *= static_cast<float>(1.0 / scale);
    return r;
}

TrackingResult PlanarTracker::ProcessAtWorkingSize(const cv::Mat& gray) {
    if (!frameTracker_.active()) {
        trackedTarget_ = -1;
        return Detect(gray, false);
    }
    const TrackStep step = frameTracker_.Track(gray);
    if (step.ok && step.survival >= kReseedSurvival && !step.viewChanged) {
        TrackingResult r;
        r.target = trackedTarget_;
        r.quality = step.inliers >= kGoodInliers ? TrackingQuality::good : TrackingQuality::poor;
        r.homography = step.homography;
        r.corners = ProjectCorners(step.homography, targets_[static_cast<std::size_t>(trackedTarget_)].pictureSize);
        return r;
    }
    // Degraded, lost or due for a new key frame: a fresh detection re-seeds; when it finds
    // nothing, a still usable track carries on, and detection is tried again next frame.
    TrackingResult detected = Detect(gray, true);
    if (detected.target >= 0) return detected;
    if (step.ok) {
        TrackingResult r;
        r.target = trackedTarget_;
        r.quality = step.inliers >= kGoodInliers ? TrackingQuality::good : TrackingQuality::poor;
        r.ranDetection = true;
        r.homography = step.homography;
        r.corners = ProjectCorners(step.homography, targets_[static_cast<std::size_t>(trackedTarget_)].pictureSize);
        return r;
    }
    trackedTarget_ = -1;
    return detected;
}

}  // namespace engine::vision
