#pragma once
// Robust homography fitting for point matches, sized for the tracker's frame budget.
// OpenCV's findHomography spends milliseconds on hopeless match sets; this one samples
// cheaply, stops as soon as the best consensus is confirmed, and polishes the winner by
// least squares over its inliers.

#include <opencv2/core.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::vision {

struct HomographyFit {
    cv::Matx33d homography;  // from `from` points to `to` points
    std::vector<int> inliers;
};

// Nothing when fewer than `minInliers` matches agree within `threshold` pixels. `seed` makes
// the sampling repeatable.
std::optional<HomographyFit> FitHomography(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to,
                                           double threshold, int minInliers, int maxIterations,
                                           std::uint64_t seed = 1);

}  // namespace engine::vision
