/*
 * Follows a page that detection has found. Start pairs frame corners with their spots on the
 * picture; each Track moves the frame side by optical flow, refits the homography and keeps only
 * the pairs that agree with it. The picture side is never moved, so each homography is fitted from
 * picture to frame instead of being multiplied onto the last one. A failed fit ends tracking until
 * the next Start.
 */
#include "engine/ar/frame_tracker.h"

#include <opencv2/video/tracking.hpp>

#include <algorithm>

#include "engine/ar/homography_ransac.h"
#include "engine/ar/view_geometry.h"

namespace engine::vision {

namespace {

// Shared by the pyramids and the flow: OpenCV needs a pyramid padded for at least the window that
// searches it.
const cv::Size kWindow(11, 11);
// The highest level, counted from 0: level 3 is an eighth of the frame's side, where a motion of
// 40 pixels is only 5.
constexpr int kPyramidLevels = 3;
constexpr std::size_t kMaxPoints = 90;
constexpr int kMinPoints = 10;
constexpr double kFitPixels = 2.5;

}  // namespace

void FrameTracker::BuildPyramid(const cv::Mat& gray, std::vector<cv::Mat>& pyramid) const {
    cv::buildOpticalFlowPyramid(gray, pyramid, kWindow, kPyramidLevels, false);
}

bool FrameTracker::Start(const cv::Mat& gray, const cv::Matx33d& homography, cv::Size pictureSize,
                         const std::vector<Feature>& frameFeatures) {
    // Cleared first, so a refused start also ends any tracking that was running.
    active_ = false;
    const cv::Matx33d toPicture = homography.inv();
    framePoints_.clear();
    picturePoints_.clear();
    // Corners near the picture's edge may belong to what lies beside the page.
    const float marginX = static_cast<float>(pictureSize.width) * 0.02f;
    const float marginY = static_cast<float>(pictureSize.height) * 0.02f;
    // Strongest corners first: they are the easiest to follow.
    std::vector<const Feature*> order;
    for (const Feature& f : frameFeatures) order.push_back(&f);
    std::sort(order.begin(), order.end(), [](const Feature* a, const Feature* b) { return a->response > b->response; });
    for (const Feature* f : order) {
        const cv::Point2f p = Apply(toPicture, f->point);
        // A picture of 500 x 700 keeps corners with x from 10 to 490 and y from 14 to 686.
        if (p.x < marginX || p.y < marginY || p.x > static_cast<float>(pictureSize.width) - marginX ||
            p.y > static_cast<float>(pictureSize.height) - marginY) {
            continue;
        }
        framePoints_.push_back(f->point);
        picturePoints_.push_back(p);
        if (framePoints_.size() == kMaxPoints) break;
    }
    if (static_cast<int>(framePoints_.size()) < kMinPoints) return false;
    BuildPyramid(gray, previousPyramid_);
    homography_ = homography;
    // Equal homographies make the first predicted motion the identity, as no motion is known yet.
    previousHomography_ = homography;
    seeded_ = framePoints_.size();
    active_ = true;
    return true;
}

TrackStep FrameTracker::Track(const cv::Mat& gray) {
    TrackStep step;
    if (!active_) return step;
    BuildPyramid(gray, pyramid_);
    // Start each corner where the page's last motion would carry it, so fast moves stay
    // within the flow's reach.
    const cv::Matx33d motion = homography_ * previousHomography_.inv();
    std::vector<cv::Point2f> next(framePoints_.size());
    // If the page last moved 12 pixels to the right, each corner is looked for 12 pixels further
    // right.
    for (std::size_t i = 0; i < framePoints_.size(); ++i) next[i] = Apply(motion, framePoints_[i]);
    std::vector<unsigned char> status;
    std::vector<float> error;
    cv::calcOpticalFlowPyrLK(previousPyramid_, pyramid_, framePoints_, next, status, error, kWindow, kPyramidLevels,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 10, 0.03),
                             cv::OPTFLOW_USE_INITIAL_FLOW);
    std::vector<cv::Point2f> picture;
    std::vector<cv::Point2f> frame;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (status[i] == 0) continue;
        // The flow can report success for a corner outside the image, where nothing is left to
        // follow.
        if (next[i].x < 0 || next[i].y < 0 || next[i].x >= static_cast<float>(gray.cols) ||
            next[i].y >= static_cast<float>(gray.rows)) {
            continue;
        }
        picture.push_back(picturePoints_[i]);
        frame.push_back(next[i]);
    }
    // The current pyramid becomes the reference for the next call, and the old one's buffers are
    // there to be refilled.
    std::swap(previousPyramid_, pyramid_);
    const std::optional<HomographyFit> fit =
        FitHomography(picture, frame, kFitPixels, kMinPoints, 100, ++steps_);
    if (!fit) {
        active_ = false;
        return step;
    }
    // Corners that left the consensus have slipped off their spot for good.
    framePoints_.clear();
    picturePoints_.clear();
    // The inliers index the filtered local lists, not the members, which may have been longer.
    for (int i : fit->inliers) {
        framePoints_.push_back(frame[static_cast<std::size_t>(i)]);
        picturePoints_.push_back(picture[static_cast<std::size_t>(i)]);
    }
    previousHomography_ = homography_;
    homography_ = fit->homography;
    step.ok = true;
    step.homography = homography_;
    step.inliers = static_cast<int>(fit->inliers.size());
    // Lost corners are not replaced before the next Start: with 60 seeded and 45 left this is
    // 0.75. Start seeds at least kMinPoints, so the divisor is not zero.
    step.survival = static_cast<double>(step.inliers) / static_cast<double>(seeded_);
    return step;
}

}  // namespace engine::vision
