/*
 * Turns the camera text of the command line into an opened source by testing it in a fixed order:
 * the reserved words, a webcam number or device path, a folder or image, then any other regular
 * file. The real sources come from functions in the loaded camera module, reached through
 * FromCameraFiles, which falls back to Demo when the module does not load or its function returns
 * no source. The demo camera is built here directly and so does not depend on that module.
 */
#include "engine/ar/camera/camera_source_factory.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "engine/ar/camera/camera_files.h"
#include "engine/ar/camera/image_files.h"
#include "engine/core/log.h"

namespace engine {

namespace {

OpenedCamera Demo(const std::filesystem::path& dataset, Log& log, bool realTime) {
    auto demo = std::make_unique<DemoCamera>(DemoPictureFiles(dataset, log), log, realTime);
    OpenedCamera opened;
    // The plain pointer is taken before the move, because the local unique_ptr is null afterwards.
    opened.demo = demo.get();
    opened.source = std::move(demo);
    log.Write("camera: using the demo camera (keys 1, 2, 3 show a page, 0 takes it away)");
    return opened;
}

bool IsIndex(std::string_view spec) {
    // An empty text is ruled out first, since all_of is true for an empty range. The cast matters
    // because isdigit is undefined for negative char values.
    return !spec.empty() && std::all_of(spec.begin(), spec.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

CameraDevice DeviceFor(const std::string& path, const CameraDevices& devices) {
    for (const CameraDevice& d : devices.Devices()) {
        if (d.devicePath == path) return d;
    }
    // A path that the device list does not have is still passed on, with the path in both text
    // fields, so a webcam missing from the list can be tried all the same.
    return {path, false, path};
}

// The source `open` makes from the camera module, or the demo camera when the module or the
// source cannot be opened.
template <typename Open>
OpenedCamera FromCameraFiles(Open open, const std::filesystem::path& demoDataset, Log& log, bool realTime) {
    std::string problem;
    const CameraFiles* files = LoadCameraFiles(problem);
    if (files == nullptr) {
        log.Write("camera: " + problem);
        return Demo(demoDataset, log, realTime);
    }
    std::unique_ptr<CameraSource> source = open(*files);
    if (!source) return Demo(demoDataset, log, realTime);
    return {std::move(source), nullptr};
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
        // The lambda borrows `found` by reference, which is fine because FromCameraFiles calls it
        // before returning and does not keep it.
        return FromCameraFiles([&](const CameraFiles& f) { return f.openWebcam(found.front(), log); }, demoDataset,
                               log, realTime);
    }
    // Names are tested before the file system is looked at, so "2" means "/dev/video2" even if a
    // file called 2 exists; "./2" reaches the file.
    if (IsIndex(name) || name.rfind("/dev/video", 0) == 0) {
        const std::string path = IsIndex(name) ? "/dev/video" + name : name;
        return FromCameraFiles([&](const CameraFiles& f) { return f.openWebcam(DeviceFor(path, devices), log); },
                               demoDataset, log, realTime);
    }
    std::error_code error;
    const std::filesystem::path path(name);
    // Images must be tested before regular files, or a single picture would be opened as a video.
    // A folder is accepted here even when it holds no images. The error_code form makes a missing
    // path answer false instead of throwing.
    if (std::filesystem::is_directory(path, error) || !ImageFilesAt(path).empty()) {
        return FromCameraFiles([&](const CameraFiles& f) { return f.openImageFolder(path, log, realTime); },
                               demoDataset, log, realTime);
    }
    if (std::filesystem::is_regular_file(path, error)) {
        return FromCameraFiles([&](const CameraFiles& f) { return f.openVideo(path, log, realTime); }, demoDataset,
                               log, realTime);
    }
    log.Write("camera: \"" + name + "\" is no camera, video, image or folder of images");
    return Demo(demoDataset, log, realTime);
}

}  // namespace engine
