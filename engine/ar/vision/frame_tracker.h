#pragma once
// Tracking of a found target between detections: the page's corners in the frame where it
// was detected (the key frame) are found again in each new frame by pyramidal optical flow,
// starting from where the page's motion so far predicts them, and the page's homography is
// refitted to where they are. Matching against the key frame rather than the previous frame
// keeps errors from piling up frame after frame; when the view has changed so much that too
// few corners are found, detection takes over and makes a new key frame. Far cheaper than
// detection, and as precise.

#include <opencv2/core.hpp>

#include <vector>

#include "engine/ar/vision/binary_feature.h"

namespace engine::vision {

struct TrackStep {
    bool ok = false;
    cv::Matx33d homography;  // picture pixels -> frame pixels
    int inliers = 0;
    // Inliers over the corners seeded at the last Start: falls as corners leave the view,
    // get covered or drift.
    double survival = 0.0;
    // The page has turned, tilted or changed size so much since the key frame that the flow
    // windows no longer see the same pattern, or much of it that the key frame did not see
    // has come into view: a new key frame is due.
    bool viewChanged = false;
};

class FrameTracker {
public:
    // Makes `gray` the key frame of a detection: its corners that lie on the page are the
    // ones followed. False when too few do.
    bool Start(const cv::Mat& gray, const cv::Matx33d& homography, cv::Size pictureSize,
               const std::vector<Feature>& frameFeatures);

    // Finds the page in the next frame. Not ok when it cannot be found; tracking must then
    // be started again.
    TrackStep Track(const cv::Mat& gray);

    bool active() const { return active_; }
    void Stop() { active_ = false; }

private:
    void BuildPyramid(const cv::Mat& gray, std::vector<cv::Mat>& pyramid) const;

    bool active_ = false;
    std::vector<cv::Mat> keyPyramid_;
    std::vector<cv::Mat> pyramid_;
    std::vector<cv::Point2f> keyPoints_;
    std::vector<cv::Point2f> picturePoints_;
    cv::Matx33d keyHomography_;
    cv::Matx33d homography_;
    cv::Matx33d previousHomography_;
    cv::Point2f pictureCentre_;
    cv::Size pictureSize_;
    // The share of the page that lay inside the key frame.
    double keyVisible_ = 1.0;
    std::size_t seeded_ = 0;
    std::uint64_t steps_ = 0;
};

}  // namespace engine::vision
