#include "engine/ar/view_intrinsics.h"

#include <cmath>

#include "engine/render/camera.h"

namespace engine {

std::optional<cv::Matx33d> ViewIntrinsics(const Camera& camera, cv::Size frameSize) {
    if (camera.orthographic || frameSize.width <= 0 || frameSize.height <= 0) return std::nullopt;
    const double viewAspect = static_cast<double>(camera.aspect());
    const double frameAspect = static_cast<double>(frameSize.width) / frameSize.height;
    // The frame's rows the view shows: all of them when the frame is the wider, so its sides
    // are cropped; else the middle band that the view's shape leaves.
    const double visibleRows = frameAspect > viewAspect ? frameSize.height : frameSize.width / viewAspect;
    const double halfAngle = static_cast<double>(camera.fieldOfView) * 3.14159265358979323846 / 360.0;
    const double f = visibleRows / 2.0 / std::tan(halfAngle);
    return cv::Matx33d{f, 0, frameSize.width / 2.0, 0, f, frameSize.height / 2.0, 0, 0, 1};
}

}  // namespace engine
