#pragma once
// Pictures read from files for the camera (an image folder, `track` over images). A file's
// header is read before its pixels, so a picture larger than any camera frame (a few bytes of
// PNG can claim 100000 x 100000) is refused before memory is set aside for it; what OpenCV
// cannot decode is refused with the reason instead of an exception.

#include <opencv2/core.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// No camera delivers more than this a side.
inline constexpr int kMaxPictureSide = 8192;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size the header of a PNG, JPEG, BMP, PNM (PBM, PGM, PPM) or TIFF file claims; nothing
// for other files and headers that cannot be read.
std::optional<PictureSize> ReadPictureSize(const std::filesystem::path& file);

// The decoded picture (`flags` as for cv::imread), or an empty one with `problem` saying why:
// unreadable, not a picture, or larger than kMaxPictureSide a side.
cv::Mat ReadPicture(const std::filesystem::path& file, int flags, std::string& problem);

}  // namespace engine
