#pragma once
// PNG pictures (the dataset's targets) as OpenCV images, decoded with the engine's own PNG
// code, so reading them needs none of OpenCV's image-file module and the libraries it maps.

#include <opencv2/core.hpp>

#include <cstdint>
#include <span>
#include <string>

namespace engine::vision {

enum class PictureChannels { gray, bgr };

// 8-bit gray or BGR (alpha dropped), top row first; empty with `problem` saying why when the
// bytes are no PNG, are corrupt or claim a picture too large to decode.
cv::Mat DecodePngPicture(std::span<const std::uint8_t> bytes, PictureChannels channels, std::string& problem);

}  // namespace engine::vision
