#pragma once
// The camera sources that read devices and files through OpenCV's video and image-file
// modules: the webcam, video files, folders of images and single pictures. Those two modules
// map GStreamer, FFmpeg, GDAL, poppler and two hundred more libraries into a process, most of
// a normal start's time, so these sources are built into a module of their own
// (kelvaro_camera_files) that is loaded the first time one of them is asked for. A start on
// the demo camera or the simulated tracker never loads it.
//
//   std::string problem;
//   if (const CameraFiles* files = LoadCameraFiles(problem)) source = files->openVideo(path, log, true);

#include <opencv2/core.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ar/camera_source.h"
#include "engine/platform/camera_devices.h"

namespace engine {

class Log;

// The frames of a video from the first to the last, each once (the track command).
class VideoFrames {
public:
    virtual ~VideoFrames() = default;
    // False at the end or when the video cannot be read further.
    virtual bool Read(cv::Mat& image) = 0;
};

// What the module offers. Each opener returns nothing when the source cannot be opened,
// after logging why; the log must outlive what they return.
struct CameraFiles {
    std::unique_ptr<CameraSource> (*openWebcam)(const CameraDevice& device, Log& log);
    std::unique_ptr<CameraSource> (*openVideo)(const std::filesystem::path& file, Log& log, bool realTime);
    std::unique_ptr<CameraSource> (*openImageFolder)(const std::filesystem::path& path, Log& log, bool realTime);
    // Nothing when the file is no video that can be opened.
    std::unique_ptr<VideoFrames> (*openVideoFrames)(const std::filesystem::path& file);
    // As ReadPicture (picture_file.h).
    cv::Mat (*readPicture)(const std::filesystem::path& file, int flags, std::string& problem);
};

// Loads the module on the first call (from any thread) and keeps it loaded; later calls
// return the same openers. Nothing, with `problem` saying why, when it cannot be loaded.
const CameraFiles* LoadCameraFiles(std::string& problem);

}  // namespace engine

// The module's one exported symbol.
extern "C" const engine::CameraFiles* kelvaro_camera_files();
