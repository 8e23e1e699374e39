#pragma once
// Where a flat picture lands in a camera image for a given viewing angle, distance and
// roll: the homography from picture pixels to frame pixels. Model building renders tilted
// views with it; the demo camera and the evaluation set place their pictures with it.

#include <opencv2/core.hpp>

#include <array>

namespace engine::vision {

struct ViewPlacement {
    double tiltDegrees = 0.0;      // page normal away from the camera axis, 0 = facing it
    double tiltAxisDegrees = 0.0;  // direction in the page plane of the axis it tilts about
    double rollDegrees = 0.0;      // rotation in the image plane
    double areaFraction = 0.5;     // projected picture area over frame area
    cv::Point2d centre{0.5, 0.5};  // where the picture's centre lands, in frame fractions
};

// Horizontal field of view assumed when a camera has no calibration.
inline constexpr double kDefaultHorizontalFovDegrees = 60.0;

// Pinhole intrinsics for a frame of `size` with the given horizontal field of view.
cv::Matx33d DefaultIntrinsics(cv::Size frameSize, double horizontalFovDegrees = kDefaultHorizontalFovDegrees);

// The homography from picture pixels to frame pixels for `placement`.
cv::Matx33d ViewHomography(cv::Size pictureSize, cv::Size frameSize, const ViewPlacement& placement);

// The picture's corners (top-left, top-right, bottom-right, bottom-left) under `h`.
std::array<cv::Point2f, 4> ProjectCorners(const cv::Matx33d& h, cv::Size pictureSize);

cv::Point2f Apply(const cv::Matx33d& h, cv::Point2f p);

// The z of (a - o) x (b - o): positive when o, a, b turn the way the picture's corners do.
double Cross(cv::Point2f o, cv::Point2f a, cv::Point2f b);

// Area of a quadrilateral given in order; negative when it winds the other way.
double QuadArea(const std::array<cv::Point2f, 4>& quad);

}  // namespace engine::vision
