// The entry point of kelvaro_camera_files: the sources built on OpenCV's video and image-file
// modules, handed to the program that loads this module.

#include "engine/ar/camera/camera_files.h"

#include <opencv2/videoio.hpp>

#include "engine/ar/camera/image_folder_camera_source.h"
#include "engine/ar/camera/picture_file.h"
#include "engine/ar/camera/video_file_camera_source.h"
#include "engine/ar/camera/webcam_camera_source.h"

namespace engine {

namespace {

// A constructor cannot return failure, so the source is built first and then asked whether it
// opened. A failed one is destroyed here, and callers see only null.
template <typename Source>
std::unique_ptr<CameraSource> IfOpened(std::unique_ptr<Source> source) {
    if (!source->opened()) return nullptr;
    return source;
}

std::unique_ptr<CameraSource> OpenWebcam(const CameraDevice& device, Log& log) {
    return IfOpened(std::make_unique<WebcamCameraSource>(device, log));
}

std::unique_ptr<CameraSource> OpenVideo(const std::filesystem::path& file, Log& log, bool realTime) {
    return IfOpened(std::make_unique<VideoFileCameraSource>(file, log, realTime));
}

std::unique_ptr<CameraSource> OpenImageFolder(const std::filesystem::path& path, Log& log, bool realTime) {
    return IfOpened(std::make_unique<ImageFolderCameraSource>(path, log, realTime));
}

class CaptureFrames final : public VideoFrames {
public:
    explicit CaptureFrames(const std::filesystem::path& file) {
        // FFmpeg first: probing every backend is slow and noisy.
        if (!capture_.open(file.string(), cv::CAP_FFMPEG)) capture_.open(file.string(), cv::CAP_ANY);
    }
    bool opened() const { return capture_.isOpened(); }
    // An empty image also counts as the end, so a true result always comes with pixels.
    bool Read(cv::Mat& image) override { return capture_.read(image) && !image.empty(); }

private:
    cv::VideoCapture capture_;
};

// Checks the concrete type before converting, since VideoFrames has no way to ask whether it
// opened.
std::unique_ptr<VideoFrames> OpenVideoFrames(const std::filesystem::path& file) {
    auto frames = std::make_unique<CaptureFrames>(file);
    if (!frames->opened()) return nullptr;
    return frames;
}

// The order must follow the fields of CameraFiles. The video and image-folder openers have the
// same signature, so swapping them would still compile.
constexpr CameraFiles kCameraFiles{OpenWebcam, OpenVideo, OpenImageFolder, OpenVideoFrames, ReadPicture};

}  // namespace

}  // namespace engine

// C linkage keeps the name unmangled, so it can be looked up by the string LoadCameraFiles passes.
// The table is static: callers must not free it.
extern "C" const engine::CameraFiles* kelvaro_camera_files() { return &engine::kCameraFiles; }
