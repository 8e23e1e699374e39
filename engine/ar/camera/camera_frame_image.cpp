/*
 * Converts pixels between OpenCV images and the tightly packed RGB bytes of a camera frame, in
 * either direction.
 */
#include "engine/ar/camera/camera_frame_image.h"

#include <opencv2/imgproc.hpp>

namespace engine {

void StoreImage(const cv::Mat& image, CameraFrame& frame) {
    frame.width = image.cols;
    frame.height = image.rows;
    frame.rgb.resize(image.total() * 3);
    // This header wraps the frame's own bytes, so the conversions below write straight into the
    // frame. It works because size and type match their output; otherwise cvtColor would allocate
    // another buffer and leave the frame unfilled.
    cv::Mat rgb(image.rows, image.cols, CV_8UC3, frame.rgb.data());
    if (image.channels() == 1) {
        cv::cvtColor(image, rgb, cv::COLOR_GRAY2RGB);
    } else if (image.channels() == 4) {
        cv::cvtColor(image, rgb, cv::COLOR_BGRA2RGB);
    } else {
        cv::cvtColor(image, rgb, cv::COLOR_BGR2RGB);
    }
    ++frame.frameNumber;
}

cv::Mat GrayOf(const CameraFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgb.size() < static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 3) {
        return {};
    }
    // OpenCV wants a non-const pointer even for reading.
    const cv::Mat rgb(frame.height, frame.width, CV_8UC3, const_cast<std::uint8_t*>(frame.rgb.data()));
    cv::Mat gray;
    cv::cvtColor(rgb, gray, cv::COLOR_RGB2GRAY);
    return gray;
}

}  // namespace engine
