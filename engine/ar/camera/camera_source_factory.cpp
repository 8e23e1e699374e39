#include "engine/ar/camera/camera_source_factory.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "engine/ar/camera/image_folder_camera_source.h"
#include "engine/ar/camera/video_file_camera_source.h"
#include "engine/ar/camera/webcam_camera_source.h"
#include "engine/core/log.h"

namespace engine {

namespace {

OpenedCamera Demo(const std::filesystem::path& dataset, Log& log, bool realTime) {
    auto demo = std::make_unique<DemoCamera>(ReadDemoPictures(dataset, log), log, realTime);
    OpenedCamera opened;
    opened.demo = demo.get();
    opened.source = std::move(demo);
    log.Write("camera: using the demo camera (keys 1, 2, 3 show a page, 0 takes it away)");
    return opened;
}

bool IsIndex(std::string_view spec) {
    return !spec.empty() && std::all_of(spec.begin(), spec.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

CameraDevice DeviceFor(const std::string& path, const CameraDevices& devices) {
    for (const CameraDevice& d : devices.Devices()) {
        if (d.devicePath == path) return d;
    }
    return {path, false, path};
}

}  // namespace

OpenedCamera OpenCameraSource(std::string_view spec, const CameraDevices& devices,
                              const std::filesystem::path& demoDataset, Log& log, bool realTime) {
    const std::string name(spec);
    if (name == "demo") return Demo(demoDataset, log, realTime);
    if (name == "auto" || name.empty()) {
        const std::vector<CameraDevice> found = devices.Devices();
        if (found.empty()) {
            log.Write("camera: no webcam found");
            return Demo(demoDataset, log, realTime);
        }
        auto webcam = std::make_unique<WebcamCameraSource>(found.front(), log);
        if (!webcam->opened()) return Demo(demoDataset, log, realTime);
        return {std::move(webcam), nullptr};
    }
    if (IsIndex(name) || name.rfind("/dev/video", 0) == 0) {
        const std::string path = IsIndex(name) ? "/dev/video" + name : name;
        auto webcam = std::make_unique<WebcamCameraSource>(DeviceFor(path, devices), log);
        if (!webcam->opened()) return Demo(demoDataset, log, realTime);
        return {std::move(webcam), nullptr};
    }
    std::error_code error;
    const std::filesystem::path path(name);
    if (std::filesystem::is_directory(path, error) || !ImageFilesAt(path).empty()) {
        auto folder = std::make_unique<ImageFolderCameraSource>(path, log, realTime);
        if (!folder->opened()) return Demo(demoDataset, log, realTime);
        return {std::move(folder), nullptr};
    }
    if (std::filesystem::is_regular_file(path, error)) {
        auto video = std::make_unique<VideoFileCameraSource>(path, log, realTime);
        if (!video->opened()) return Demo(demoDataset, log, realTime);
        return {std::move(video), nullptr};
    }
    log.Write("camera: \"" + name + "\" is no camera, video, image or folder of images");
    return Demo(demoDataset, log, realTime);
}

}  // namespace engine
