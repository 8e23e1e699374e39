/*
 * Turns a camera frame into a texture by checking its size and number, reversing its rows in a
 * scratch buffer and handing the result to the texture; a frame that fails the checks leaves the
 * previous texture in use.
 */
#include "engine/gl/camera_frame_texture.h"

#include <algorithm>

namespace engine::gl {

std::shared_ptr<const Texture> CameraFrameTexture::Update(const CameraFrame& frame) {
    const auto rowBytes = static_cast<std::size_t>(std::max(frame.width, 0)) * 3;
    const auto rows = static_cast<std::size_t>(std::max(frame.height, 0));
    // Frame number 0 counts as no frame, and the exact size check keeps the row copies below
    // inside the frame's data.
    if (frame.frameNumber == 0 || rowBytes == 0 || rows == 0 || frame.rgb.size() != rowBytes * rows) return texture_;
    if (texture_ != nullptr && frame.frameNumber == frameNumber_) return texture_;
    if (texture_ == nullptr || texture_->width() != frame.width || texture_->height() != frame.height) {
        texture_ = std::make_shared<Texture>(frame.width, frame.height, TextureFormat::rgb24, "CameraImage");
        texture_->SetWrapMode(TextureWrapMode::clamp);
    }
    flipped_.resize(frame.rgb.size());
    for (std::size_t row = 0; row < rows; ++row) {
        // With 480 rows, texture row 0 takes source row 479.
        std::copy_n(frame.rgb.begin() + static_cast<std::ptrdiff_t>((rows - 1 - row) * rowBytes), rowBytes,
                    flipped_.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
    }
    texture_->SetRawData(flipped_);
    frameNumber_ = frame.frameNumber;
    return texture_;
}

}  // namespace engine::gl
