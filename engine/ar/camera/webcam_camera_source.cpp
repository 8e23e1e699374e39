/*
 * Each request asks the driver whether a frame has arrived, decodes it and stores it in the one
 * frame that callers get by reference. Failure is final: once failed_ is set, by the constructor
 * or by a request, later requests return the stored frame without touching the device. A driver
 * that cannot be polled only switches polling off.
 */
#include "engine/ar/camera/webcam_camera_source.h"

#include <string>
#include <vector>

#include "engine/ar/camera/camera_frame_image.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// About ten seconds of frames at 60 per second without an image: the camera is gone.
constexpr int kSilentPollsBeforeFailure = 600;

}  // namespace

WebcamCameraSource::WebcamCameraSource(const CameraDevice& device, Log& log)
    : device_(device), log_(log), facing_(device.isFrontFacing ? CameraFacing::front : CameraFacing::back) {
    if (device_.devicePath.empty() || !capture_.open(device_.devicePath, cv::CAP_V4L2)) {
        Fail("cannot be opened");
        return;
    }
    // The size is a request: a driver may settle on another one, and the result is not checked.
    capture_.set(cv::CAP_PROP_FRAME_WIDTH, 640);
    capture_.set(cv::CAP_PROP_FRAME_HEIGHT, 480);
    opened_ = true;
    log_.Write("camera: using webcam \"" + device_.name + "\" (" + device_.devicePath + ")");
}

void WebcamCameraSource::Fail(const std::string& what) {
    failed_ = true;
    log_.Write("camera: webcam \"" + device_.name + "\" (" + device_.devicePath + ") " + what +
               "; the last camera image stays and the app runs on without new images");
}

const CameraFrame& WebcamCameraSource::LatestFrame() {
    if (!opened_ || failed_) return frame_;
    if (polling_) {
        std::vector<int> ready;
        const std::vector<cv::VideoCapture> streams{capture_};
        bool any = false;
        try {
            any = cv::VideoCapture::waitAny(streams, ready, 0) && !ready.empty();
        } catch (const cv::Exception& e) {
            polling_ = false;
            log_.Write("camera: webcam \"" + device_.name + "\" cannot be polled (" + e.what() +
                       "); frames are read as they arrive, which may hold up the frame loop");
        }
        // After the handler above polling_ is false and an empty answer says nothing about the
        // camera, so the same call goes on to a direct read.
        if (polling_ && !any) {
            if (++emptyPolls_ > kSilentPollsBeforeFailure) Fail("has delivered no image for ten seconds");
            return frame_;
        }
        emptyPolls_ = 0;
    }
    cv::Mat image;
    // waitAny has already grabbed the frame, so it only needs decoding; read would grab another
    // one first.
    const bool got = polling_ ? capture_.retrieve(image) : capture_.read(image);
    if (!got || image.empty()) {
        Fail("stopped delivering images");
        return frame_;
    }
    StoreImage(image, frame_);
    return frame_;
}

}  // namespace engine
