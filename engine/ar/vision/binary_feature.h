#pragma once
// Corner features with oriented 256-bit binary descriptors, the currency of detection: the
// frame's features are matched against the targets' features by Hamming distance.
//
// Corners are FAST corners spread over the image by a grid, so texture-rich regions cannot
// take every slot; each carries its intensity-centroid orientation and a BRIEF-style
// descriptor steered by it, which makes matching independent of rotation in the image plane.

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine::vision {

struct Descriptor {
    std::array<std::uint64_t, 4> words{};
};

// Orientations are quantised into this many bins of the full turn.
inline constexpr int kOrientationBins = 32;

struct Feature {
    cv::Point2f point;
    float response = 0.0f;
    int orientationBin = 0;
    Descriptor descriptor;
};

struct ExtractorSettings {
    int maxFeatures = 400;
    int fastThreshold = 18;
    // Square cells of this many pixels each keep at most `perCell` corners.
    int cellSize = 32;
    int perCell = 4;
};

int HammingDistance(const Descriptor& a, const Descriptor& b);

class FeatureExtractor {
public:
    FeatureExtractor();

    // `gray` is 8-bit, one channel. Corners closer than the descriptor's reach to the border
    // are left out.
    std::vector<Feature> Extract(const cv::Mat& gray, const ExtractorSettings& settings);

    // Pixels a corner must keep from the border.
    static constexpr int kBorder = 18;

private:
    void Prepare(const cv::Mat& gray);
    bool DescribeAt(const cv::Mat& gray, Feature& feature) const;

    cv::Mat smoothed_;
    // Per orientation bin, the sampling offsets of the 256 pixel pairs, in pixels.
    std::vector<std::array<cv::Point, 512>> rotatedPattern_;
    // The same as byte offsets into `smoothed_` for its current row stride.
    std::vector<std::array<int, 512>> offsets_;
    std::size_t offsetsStride_ = 0;
    std::vector<int> circleRowExtent_;
};

}  // namespace engine::vision
