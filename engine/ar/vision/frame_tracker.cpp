#include "engine/ar/vision/frame_tracker.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ar/vision/homography_ransac.h"
#include "engine/ar/vision/view_geometry.h"

namespace engine::vision {

namespace {

const cv::Size kWindow(11, 11);
constexpr int kPyramidLevels = 3;
constexpr std::size_t kMaxPoints = 90;
constexpr int kMinPoints = 10;
constexpr double kFitPixels = 2.5;
// Beyond these changes of the page's local look since the key frame, flow drifts.
constexpr double kMaxTurnRadians = 0.2;
constexpr double kMaxLogScale = 0.2;
constexpr double kMaxStretch = 1.25;
// A key frame that saw only part of the page fits the rest by extrapolation, which errs
// more the further the unseen part lies; once this much more of the page has come into
// view, a new key frame that sees it is due.
constexpr double kMaxVisibleGain = 0.05;

// The share of the page's area, under `h`, that lies inside a frame of `frameSize`.
double VisibleShare(const cv::Matx33d& h, cv::Size pictureSize, cv::Size frameSize) {
    const std::array<cv::Point2f, 4> q = ProjectCorners(h, pictureSize);
    const double area = QuadArea(q);
    if (!(area > 0)) return 0.0;
    const std::vector<cv::Point2f> quad(q.begin(), q.end());
    const auto w = static_cast<float>(frameSize.width);
    const auto hgt = static_cast<float>(frameSize.height);
    const std::vector<cv::Point2f> frame{{0, 0}, {w, 0}, {w, hgt}, {0, hgt}};
    std::vector<cv::Point2f> inside;
    const double visible = cv::intersectConvexConvex(quad, frame, inside, true);
    return std::clamp(visible / area, 0.0, 1.0);
}

// Whether the page, around its centre, looks too different from how it looked in the key
// frame: the local affine map from key frame to this frame turns, scales or stretches much.
bool ViewChanged(const cv::Matx33d& key, const cv::Matx33d& now, cv::Point2f pictureCentre) {
    const cv::Matx33d change = now * key.inv();
    const cv::Point2f c = Apply(key, pictureCentre);
    const cv::Point2f o = Apply(change, c);
    const cv::Point2f dx = Apply(change, c + cv::Point2f(1, 0)) - o;
    const cv::Point2f dy = Apply(change, c + cv::Point2f(0, 1)) - o;
    const cv::Matx22d a(dx.x, dy.x, dx.y, dy.y);
    const double det = cv::determinant(a);
    if (det <= 0) return true;
    const double turn = std::atan2(a(1, 0) - a(0, 1), a(0, 0) + a(1, 1));
    cv::Vec2d singular;
    cv::SVD::compute(a, singular, cv::SVD::NO_UV);
    return std::abs(turn) > kMaxTurnRadians || std::abs(std::log(std::sqrt(det))) > kMaxLogScale ||
           singular[0] > kMaxStretch * singular[1];
}

}  // namespace

void FrameTracker::BuildPyramid(const cv::Mat& gray, std::vector<cv::Mat>& pyramid) const {
    cv::buildOpticalFlowPyramid(gray, pyramid, kWindow, kPyramidLevels, false);
}

bool FrameTracker::Start(const cv::Mat& gray, const cv::Matx33d& homography, cv::Size pictureSize,
                         const std::vector<Feature>& frameFeatures) {
    active_ = false;
    const cv::Matx33d toPicture = homography.inv();
    keyPoints_.clear();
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
        if (p.x < marginX || p.y < marginY || p.x > static_cast<float>(pictureSize.width) - marginX ||
            p.y > static_cast<float>(pictureSize.height) - marginY) {
            continue;
        }
        keyPoints_.push_back(f->point);
        picturePoints_.push_back(p);
        if (keyPoints_.size() == kMaxPoints) break;
    }
    if (static_cast<int>(keyPoints_.size()) < kMinPoints) return false;
    BuildPyramid(gray, keyPyramid_);
    keyHomography_ = homography;
    homography_ = homography;
    previousHomography_ = homography;
    pictureCentre_ = cv::Point2f(static_cast<float>(pictureSize.width) / 2, static_cast<float>(pictureSize.height) / 2);
    pictureSize_ = pictureSize;
    keyVisible_ = VisibleShare(homography, pictureSize, gray.size());
    seeded_ = keyPoints_.size();
    active_ = true;
    return true;
}

TrackStep FrameTracker::Track(const cv::Mat& gray) {
    TrackStep step;
    if (!active_) return step;
    BuildPyramid(gray, pyramid_);
    // Start each corner where the page's last motion would carry it, so fast moves stay
    // within the flow's reach.
    const cv::Matx33d predicted = homography_ * previousHomography_.inv() * homography_;
    std::vector<cv::Point2f> next(picturePoints_.size());
    for (std::size_t i = 0; i < picturePoints_.size(); ++i) next[i] = Apply(predicted, picturePoints_[i]);
    std::vector<unsigned char> status;
    std::vector<float> error;
    cv::calcOpticalFlowPyrLK(keyPyramid_, pyramid_, keyPoints_, next, status, error, kWindow, kPyramidLevels,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 10, 0.03),
                             cv::OPTFLOW_USE_INITIAL_FLOW);
    std::vector<cv::Point2f> picture;
    std::vector<cv::Point2f> key;
    std::vector<cv::Point2f> frame;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (status[i] == 0) continue;
        if (next[i].x < 0 || next[i].y < 0 || next[i].x >= static_cast<float>(gray.cols) ||
            next[i].y >= static_cast<float>(gray.rows)) {
            continue;
        }
        picture.push_back(picturePoints_[i]);
        key.push_back(keyPoints_[i]);
        frame.push_back(next[i]);
    }
    const std::optional<HomographyFit> fit =
        FitHomography(picture, frame, kFitPixels, kMinPoints, 100, ++steps_);
    if (!fit) {
        active_ = false;
        return step;
    }
    // Corners that left the consensus are covered, out of view or no longer recognisable
    // from the key frame; they are not tried again.
    keyPoints_.clear();
    picturePoints_.clear();
    for (int i : fit->inliers) {
        keyPoints_.push_back(key[static_cast<std::size_t>(i)]);
        picturePoints_.push_back(picture[static_cast<std::size_t>(i)]);
    }
    previousHomography_ = homography_;
    homography_ = fit->homography;
    step.ok = true;
    step.homography = homography_;
    step.inliers = static_cast<int>(fit->inliers.size());
    step.survival = static_cast<double>(step.inliers) / static_cast<double>(seeded_);
    step.viewChanged = ViewChanged(keyHomography_, homography_, pictureCentre_) ||
                       VisibleShare(homography_, pictureSize_, gray.size()) > keyVisible_ + kMaxVisibleGain;
    return step;
}

}  // namespace engine::vision
