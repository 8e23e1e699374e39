#pragma once
// Finds which target a camera frame shows, and where: features of the frame are matched to
// the targets' features, the target with the most matches is checked with a RANSAC
// homography, and only a geometrically sound, well-supported fit counts as found.

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

#include "engine/ar/binary_feature.h"
#include "engine/ar/feature_index.h"
#include "engine/ar/target_model.h"

namespace engine::vision {

struct Detection {
    int target = -1;
    // Picture pixels -> frame pixels.
    cv::Matx33d homography;
    int inliers = 0;
};

class TargetDetector {
public:
    explicit TargetDetector(const std::vector<TargetModel>& targets);

    // `gray` is the 8-bit frame. Nothing when no target is found.
    std::optional<Detection> Detect(const cv::Mat& gray);

    // The frame's corners from the last Detect, for seeding frame-to-frame tracking.
    const std::vector<Feature>& frameFeatures() const { return frameFeatures_; }

private:
    std::vector<cv::Size> pictureSizes_;
    FeatureIndex index_;
    FeatureExtractor extractor_;
    std::vector<Feature> frameFeatures_;
};

// Whether `h` maps the picture to a plausible view: a convex quad turning the right way,
// not degenerate, and of at least `minArea` frame pixels.
bool IsPlausibleView(const cv::Matx33d& h, cv::Size pictureSize, double minArea);

}  // namespace engine::vision
