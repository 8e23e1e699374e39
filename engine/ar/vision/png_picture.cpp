/*
 * Decodes a PNG into the engine's texture, then flips and converts it into an image that owns its
 * pixels.
 */
#include "engine/ar/vision/png_picture.h"

#include <opencv2/imgproc.hpp>

#include "engine/render/png_codec.h"

namespace engine::vision {

cv::Mat DecodePngPicture(std::span<const std::uint8_t> bytes, PictureChannels channels, std::string& problem) {
    const PngDecodeResult decoded = DecodePng(bytes);
    if (!decoded.texture) {
        problem = decoded.error;
        return {};
    }
    const Texture& texture = *decoded.texture;
    // Any format other than rgba32 is read as three bytes per pixel.
    const bool alpha = texture.format() == TextureFormat::rgba32;
    // The texture holds the bottom row first; the flip below puts the top row first.
    const cv::Mat stored(texture.height(), texture.width(), alpha ? CV_8UC4 : CV_8UC3,
                         const_cast<std::uint8_t*>(texture.rawData().data()));
    cv::Mat upright;
    // `stored` only borrows the texture's pixels, so the flip must write to a separate image to
    // leave the texture unchanged.
    cv::flip(stored, upright, 0);
    cv::Mat picture;
    if (channels == PictureChannels::gray) {
        cv::cvtColor(upright, picture, alpha ? cv::COLOR_RGBA2GRAY : cv::COLOR_RGB2GRAY);
    } else {
        cv::cvtColor(upright, picture, alpha ? cv::COLOR_RGBA2BGR : cv::COLOR_RGB2BGR);
    }
    return picture;
}

}  // namespace engine::vision
