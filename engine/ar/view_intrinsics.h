#pragma once
// The camera intrinsics under which the AR camera's view shows a camera frame. The renderer
// draws the frame behind the scene covering the view, keeping its aspect and cropping what
// sticks out; a pose found with these intrinsics puts a target's object exactly where the
// target is seen in that picture, whatever the frame's and the screen's shapes.

#include <opencv2/core.hpp>

#include <optional>

namespace engine {

class Camera;

// Nothing for an orthographic camera, which no camera image matches.
std::optional<cv::Matx33d> ViewIntrinsics(const Camera& camera, cv::Size frameSize);

}  // namespace engine
