#pragma once
// The pose of a printed target from where its picture's corners lie in the camera image:
// a planar perspective-n-point solution for the corners, turned into the engine's camera
// axes (x right, y up, z forward) and target axes (x along the picture's width, z towards
// its top edge, y out of the page).

#include <opencv2/core.hpp>

#include <array>
#include <optional>

#include "engine/ar/image_tracker.h"

namespace engine {

// `corners` are top-left, top-right, bottom-right, bottom-left in frame pixels; the picture
// is `printedWidthMetres` wide with the aspect of `pictureSize`; `intrinsics` are the
// camera's pixel intrinsics. Nothing when the corners admit no pose.
std::optional<TrackablePose> PoseFromCorners(const std::array<cv::Point2f, 4>& corners, cv::Size pictureSize,
                                             double printedWidthMetres, const cv::Matx33d& intrinsics);

}  // namespace engine
