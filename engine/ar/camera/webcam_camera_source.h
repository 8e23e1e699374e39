#pragma once
// A V4L2 webcam as the camera: one of the devices the device camera list names, opened
// through OpenCV's V4L2 capture at 640 x 480. Frames are taken only when the driver has one
// ready, so the frame loop never waits for the camera. A webcam that cannot be opened, or
// that stops delivering (unplugged, taken by another program), is reported once in the log;
// its last image stays on screen.

#include <opencv2/videoio.hpp>

#include "engine/ar/camera_source.h"
#include "engine/platform/camera_devices.h"

namespace engine {

class Log;

class WebcamCameraSource final : public CameraSource {
public:
    // The log must outlive the source.
    WebcamCameraSource(const CameraDevice& device, Log& log);

    // False when the device could not be opened.
    bool opened() const { return opened_; }

    const CameraFrame& LatestFrame() override;
    CameraFacing facing() const override { return facing_; }

private:
    void Fail(const std::string& what);

    CameraDevice device_;
    Log& log_;
    cv::VideoCapture capture_;
    CameraFrame frame_;
    CameraFacing facing_;
    bool opened_ = false;
    bool failed_ = false;
    // Whether the driver can be asked if a frame is ready without waiting for one.
    bool polling_ = true;
    int emptyPolls_ = 0;
};

}  // namespace engine
