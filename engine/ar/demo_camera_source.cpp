#include "engine/ar/demo_camera_source.h"

#include <algorithm>
#include <cstddef>

namespace engine {

DemoCameraSource::DemoCameraSource(int width, int height, CameraFacing facing) : facing_(facing) {
    frame_.width = std::max(width, 1);
    frame_.height = std::max(height, 1);
    frame_.frameNumber = 1;
}

const CameraFrame& DemoCameraSource::LatestFrame() {
    if (!frame_.rgb.empty()) return frame_;
    frame_.rgb.resize(static_cast<std::size_t>(frame_.width) * static_cast<std::size_t>(frame_.height) * 3);
    // A gentle top-to-bottom shading of light greys reads as "a camera image" without
    // suggesting any content, and as open air behind a diorama shown without its printed page.
    for (int y = 0; y < frame_.height; ++y) {
        const int shade = 236 - (36 * y) / frame_.height;
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(frame_.width) * 3;
        std::fill_n(frame_.rgb.begin() + static_cast<std::ptrdiff_t>(row), static_cast<std::ptrdiff_t>(frame_.width) * 3,
                    static_cast<std::uint8_t>(shade));
    }
    return frame_;
}

}  // namespace engine
