#include "engine/ar/camera/image_folder_camera_source.h"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

#include "engine/ar/camera/camera_frame_image.h"
#include "engine/ar/camera/picture_file.h"
#include "engine/core/log.h"

namespace engine {

namespace {

bool IsImageFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 8> known{".png", ".jpg", ".jpeg", ".bmp", ".tif", ".tiff", ".ppm", ".pgm"};
    return std::find(known.begin(), known.end(), ext) != known.end();
}

}  // namespace

std::vector<std::filesystem::path> ImageFilesAt(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        return IsImageFile(path) ? std::vector<std::filesystem::path>{path} : std::vector<std::filesystem::path>{};
    }
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && IsImageFile(it->path())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(),
              [](const std::filesystem::path& a, const std::filesystem::path& b) { return a.filename() < b.filename(); });
    return files;
}

ImageFolderCameraSource::ImageFolderCameraSource(const std::filesystem::path& path, Log& log, bool realTime)
    : path_(path),
      log_(log),
      files_(ImageFilesAt(path)),
      unreadable_(files_.size(), false),
      decoded_(files_.size()),
      pacer_(realTime, 30.0) {
    if (files_.empty()) {
        log_.Write("camera: no images in " + path.string() + "; there will be no camera image");
        return;
    }
    log_.Write("camera: playing " + std::to_string(files_.size()) + " images from " + path.string() + " in a loop");
}

bool ImageFolderCameraSource::ShowNext() {
    for (std::size_t tried = 0; tried < files_.size(); ++tried) {
        const std::size_t i = next_;
        next_ = (next_ + 1) % files_.size();
        if (unreadable_[i]) continue;
        if (decoded_[i]) {
            frame_.width = decoded_[i]->width;
            frame_.height = decoded_[i]->height;
            frame_.rgb = decoded_[i]->rgb;
            ++frame_.frameNumber;
            return true;
        }
        std::string problem;
        const cv::Mat image = ReadPicture(files_[i], cv::IMREAD_COLOR, problem);
        if (image.empty()) {
            unreadable_[i] = true;
            log_.Write("camera: " + problem + "; it is skipped");
            continue;
        }
        StoreImage(image, frame_);
        if (decodedBytes_ + frame_.rgb.size() <= kDecodedBudget) {
            decodedBytes_ += frame_.rgb.size();
            decoded_[i] = CameraFrame{frame_.width, frame_.height, frame_.rgb, 0};
        }
        return true;
    }
    return false;
}

const CameraFrame& ImageFolderCameraSource::LatestFrame() {
    if (files_.empty()) return frame_;
    const int steps = pacer_.Advance();
    for (int i = 0; i < steps; ++i) {
        if (!ShowNext()) {
            log_.Write("camera: no image in " + path_.string() + " can be read; the last image stays");
            files_.clear();
            break;
        }
    }
    return frame_;
}

}  // namespace engine
