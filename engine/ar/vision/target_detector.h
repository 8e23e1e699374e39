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

    // `gray` is the 8-bit frame. Nothing when no target is found. A thorough search, for
    // when nothing is in view, matches the corners of the frame and of its half-resolution
    // level together: the half level shows a small page's finer pattern and a blurred page's
    // corners sharp again, the full level a large page's detail. A quick search, for a new key
    // frame of a page being tracked, looks at the full level and, only when that finds
    // nothing, at the half level.
    std::optional<Detection> Detect(const cv::Mat& gray, bool thorough = true);

    // The frame's corners from the last Detect, in frame pixels, for seeding frame-to-frame
    // tracking.
    const std::vector<Feature>& frameFeatures() const { return frameFeatures_; }

private:
    // Adds the features of `image`, the frame scaled by `scale`, to `frameFeatures_` in
    // frame pixels.
    void AddFeatures(const cv::Mat& image, double scale, int maxFeatures, int fastThreshold);
    // The best supported target among the matches of `frameFeatures_`.
    std::optional<Detection> Match(double minArea);

    std::vector<cv::Size> pictureSizes_;
    cv::Mat half_;
    FeatureIndex index_;
    FeatureExtractor extractor_;
    std::vector<Feature> frameFeatures_;
    // How many of `frameFeatures_`, from the front, come from the full level.
    std::size_t fullLevelCount_ = 0;
};

// Whether `h` maps the picture to a plausible view: a convex quad turning the right way,
// not degenerate, and of at least `minArea` frame pixels.
bool IsPlausibleView(const cv::Matx33d& h, cv::Size pictureSize, double minArea);

}  // namespace engine::vision
