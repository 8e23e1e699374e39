#pragma once
// Finds which target a camera frame shows, and where: features of the frame are matched to
// the targets' features, the target with the most matches is checked with a RANSAC
// homography, and only a geometrically sound, well-supported fit counts as found.

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

#include "engine/ar/vision/binary_feature.h"
#include "engine/ar/vision/feature_index.h"
#include "engine/ar/vision/target_model.h"

namespace engine::vision {

struct Detection {
    int target = -1;
    // Picture pixels -> frame pixels.
    cv::Matx33d homography;
};

class TargetDetector {
public:
    explicit TargetDetector(const std::vector<TargetModel>& targets);

    // `gray` is the 8-bit frame. Nothing when no target is found. A frame in which nothing is
    // found at full resolution is searched once more at half resolution, where blur and
    // noise shrink by half and a blurred page shows sharp corners again.
    std::optional<Detection> Detect(const cv::Mat& gray);

    // The frame's corners from the last Detect, for seeding frame-to-frame tracking.
    const std::vector<Feature>& frameFeatures() const { return frameFeatures_; }

private:
    // One search at the resolution of `image`, which is the frame scaled by `scale`; found
    // homographies and features are given in frame pixels.
    std::optional<Detection> DetectAt(const cv::Mat& image, double scale, double minArea);

    std::vector<cv::Size> pictureSizes_;
    cv::Mat half_;
    FeatureIndex index_;
    FeatureExtractor extractor_;
    std::vector<Feature> frameFeatures_;
};

// Whether `h` maps the picture to a plausible view: a convex quad turning the right way,
// not degenerate, and of at least `minArea` frame pixels.
bool IsPlausibleView(const cv::Matx33d& h, cv::Size pictureSize, double minArea);

}  // namespace engine::vision
