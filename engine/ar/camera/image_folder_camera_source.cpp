/*
 * Plays a fixed list of image files in a loop: LatestFrame asks the pacer how many images to step
 * and calls ShowNext for each, which leaves its result in frame_. The three vectors share one
 * index per file, so an image is decoded, remembered or marked as unreadable by its place in the
 * list.
 */
#include "engine/ar/camera/image_folder_camera_source.h"

#include <opencv2/imgcodecs.hpp>

#include "engine/ar/camera/camera_frame_image.h"
#include "engine/ar/camera/image_files.h"
#include "engine/ar/camera/picture_file.h"
#include "engine/core/log.h"

namespace engine {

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
    // Each file is tried at most once per call, so a folder in which nothing can be read ends in
    // false and not in an endless loop.
    for (std::size_t tried = 0; tried < files_.size(); ++tried) {
        const std::size_t i = next_;
        next_ = (next_ + 1) % files_.size();
        if (unreadable_[i]) continue;
        if (decoded_[i]) {
            // The fields are copied one by one because the kept frame is stored with number 0;
            // assigning it whole would reset the running count.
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
        // An image that does not fit the budget is still shown, but is decoded again on each
        // round.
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
            // Emptying the list makes later calls return early, so this message is written once
            // and opened() turns false.
            files_.clear();
            break;
        }
    }
    return frame_;
}

}  // namespace engine
