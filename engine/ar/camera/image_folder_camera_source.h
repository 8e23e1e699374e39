#pragma once
// A folder of images (PNG, JPEG, BMP, TIFF, PPM) played as the camera in name order, in a
// loop; a single image file plays as a folder of one. Unreadable images and those larger than
// a camera frame are skipped with a log line. Each image is decoded once and kept, as long as
// the kept images stay within a budget; with real time it runs at 30 images a second, else
// one image per request.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/ar/camera_source.h"
#include "engine/ar/camera/frame_pacer.h"

namespace engine {

class Log;

class ImageFolderCameraSource final : public CameraSource {
public:
    // The log must outlive the source.
    ImageFolderCameraSource(const std::filesystem::path& path, Log& log, bool realTime);

    bool opened() const { return !files_.empty(); }

    const CameraFrame& LatestFrame() override;
    CameraFacing facing() const override { return CameraFacing::back; }

private:
    bool ShowNext();

    std::filesystem::path path_;
    Log& log_;
    std::vector<std::filesystem::path> files_;
    std::vector<bool> unreadable_;
    // Decoded images, by file; a few hundred video-sized frames fit the budget.
    static constexpr std::size_t kDecodedBudget = std::size_t{512} << 20;
    std::vector<std::optional<CameraFrame>> decoded_;
    std::size_t decodedBytes_ = 0;
    std::size_t next_ = 0;
    FramePacer pacer_;
    CameraFrame frame_;
};

}  // namespace engine
