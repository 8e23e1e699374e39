#pragma once
// A video file played as the camera, in a loop. With real time the video runs at its own
// frame rate; without, every request is the next frame (headless runs, the track command).
// A file that cannot be opened or decoded is reported once in the log; the last image stays.

#include <opencv2/videoio.hpp>

#include <filesystem>

#include "engine/ar/camera_source.h"
#include "engine/ar/camera/frame_pacer.h"

namespace engine {

class Log;

class VideoFileCameraSource final : public CameraSource {
public:
    // The log must outlive the source.
    VideoFileCameraSource(std::filesystem::path file, Log& log, bool realTime);

    bool opened() const { return opened_; }

    const CameraFrame& LatestFrame() override;
    CameraFacing facing() const override { return CameraFacing::back; }

private:
    bool ReadNext(cv::Mat& image);

    std::filesystem::path file_;
    Log& log_;
    cv::VideoCapture capture_;
    FramePacer pacer_;
    CameraFrame frame_;
    bool opened_ = false;
    bool failed_ = false;
    bool firstShown_ = false;
};

}  // namespace engine
