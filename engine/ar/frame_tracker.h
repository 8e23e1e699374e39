#pragma once
// Frame-to-frame tracking of a found target: corners on the page are followed by pyramidal
// optical flow from one frame to the next and the page's homography is refitted to where
// they went. Far cheaper than detection, and no less precise while enough corners survive.

#include <opencv2/core.hpp>

#include <vector>

#include "engine/ar/binary_feature.h"

namespace engine::vision {

struct TrackStep {
    bool ok = false;
    cv::Matx33d homography;  // picture pixels -> frame pixels
    int inliers = 0;
    // Inliers over the corners seeded at the last Start: falls as corners leave the view,
    // get covered or drift.
    double survival = 0.0;
};

class FrameTracker {
public:
    // Seeds tracking in `gray` from a detection: the frame's corners that lie on the page.
    // False when too few do.
    bool Start(const cv::Mat& gray, const cv::Matx33d& homography, cv::Size pictureSize,
               const std::vector<Feature>& frameFeatures);

    // Follows the page into the next frame. Not ok when it cannot be followed; tracking must
    // then be started again.
    TrackStep Track(const cv::Mat& gray);

    bool active() const { return active_; }
    void Stop() { active_ = false; }

private:
    void BuildPyramid(const cv::Mat& gray, std::vector<cv::Mat>& pyramid) const;

    bool active_ = false;
    std::vector<cv::Mat> previousPyramid_;
    std::vector<cv::Mat> pyramid_;
    std::vector<cv::Point2f> framePoints_;
    std::vector<cv::Point2f> picturePoints_;
    cv::Matx33d homography_;
    cv::Matx33d previousHomography_;
    std::size_t seeded_ = 0;
    std::uint64_t steps_ = 0;
};

}  // namespace engine::vision
