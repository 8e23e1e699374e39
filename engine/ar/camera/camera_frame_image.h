#pragma once
// Between OpenCV images and the camera frames the engine passes around.

#include <opencv2/core.hpp>

#include "engine/ar/camera_source.h"

namespace engine {

// Copies a BGR (or gray) image into `frame` as RGB and counts it as a new frame.
void StoreImage(const cv::Mat& image, CameraFrame& frame);

// The frame as 8-bit gray; empty for a frame without pixels.
cv::Mat GrayOf(const CameraFrame& frame);

}  // namespace engine
