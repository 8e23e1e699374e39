#include "engine/ar/camera/video_file_camera_source.h"

#include <system_error>

#include "engine/ar/camera/camera_frame_image.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// FFmpeg reads every common video format; the other backends are asked only when it fails,
// as probing them (cameras on FireWire and USB among them) is slow and noisy.
cv::VideoCapture Open(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    cv::VideoCapture capture(file.string(), cv::CAP_FFMPEG);
    if (!capture.isOpened()) capture.open(file.string(), cv::CAP_ANY);
    return capture;
}

double FrameRateOf(cv::VideoCapture& capture) {
    const double fps = capture.isOpened() ? capture.get(cv::CAP_PROP_FPS) : 0.0;
    return fps > 1.0 && fps < 240.0 ? fps : 30.0;
}

}  // namespace

VideoFileCameraSource::VideoFileCameraSource(std::filesystem::path file, Log& log, bool realTime)
    : file_(std::move(file)), log_(log), capture_(Open(file_)), pacer_(realTime, FrameRateOf(capture_)) {
    opened_ = capture_.isOpened();
    if (!opened_) {
        failed_ = true;
        log_.Write("camera: cannot open video " + file_.string() + "; there will be no camera image");
        return;
    }
    cv::Mat first;
    if (!ReadNext(first)) return;
    StoreImage(first, frame_);
    log_.Write("camera: playing video " + file_.string() + " in a loop");
}

bool VideoFileCameraSource::ReadNext(cv::Mat& image) {
    if (capture_.read(image) && !image.empty()) return true;
    // End of the video: start it over.
    capture_.set(cv::CAP_PROP_POS_FRAMES, 0);
    if (capture_.read(image) && !image.empty()) return true;
    failed_ = true;
    log_.Write("camera: video " + file_.string() + " yields no images" +
               (frame_.frameNumber > 0 ? "; the last image stays" : "; there will be no camera image"));
    return false;
}

const CameraFrame& VideoFileCameraSource::LatestFrame() {
    if (failed_) return frame_;
    // The frame shown at construction is the first; the pacer's first step delivers it.
    int steps = pacer_.Advance();
    if (frame_.frameNumber == 1 && !firstShown_) {
        firstShown_ = true;
        --steps;
    }
    cv::Mat image;
    for (int i = 0; i < steps; ++i) {
        if (!ReadNext(image)) return frame_;
    }
    if (steps > 0) StoreImage(image, frame_);
    return frame_;
}

}  // namespace engine
