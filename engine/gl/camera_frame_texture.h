#pragma once
// A camera source's newest frame as a texture for the background: copied (and turned to
// bottom row first) only when the source delivers a new frame, into one texture reused
// while the size stays, so a running camera costs one copy per new image.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ar/camera_source.h"
#include "engine/render/texture.h"

namespace engine::gl {

class CameraFrameTexture {
public:
    // The texture of `frame`; empty while the source has delivered nothing yet.
    std::shared_ptr<const Texture> Update(const CameraFrame& frame);

private:
    std::shared_ptr<Texture> texture_;
    std::uint64_t frameNumber_ = 0;
    std::vector<std::uint8_t> flipped_;
};

}  // namespace engine::gl
