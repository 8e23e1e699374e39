#pragma once
// Where camera images come from (a webcam, a video file, a synthetic camera): the newest
// frame as RGB pixels, for the renderer to show behind the 3D content and for a tracker
// to look at.

#include <cstdint>
#include <vector>

namespace engine {

enum class CameraFacing { back, front };

struct CameraFrame {
    int width = 0;
    int height = 0;
    // width x height x 3 bytes, top row first as cameras deliver them, no row padding.
    std::vector<std::uint8_t> rgb;
    // 0 before the first image; grows by one with every new image, so a reader can tell
    // whether anything changed since it last looked.
    std::uint64_t frameNumber = 0;
};

class CameraSource {
public:
    virtual ~CameraSource() = default;

    // The newest image. Capturing sources fetch it here, so call it once per frame and share
    // the result; a source that fails keeps its last image.
    virtual const CameraFrame& LatestFrame() = 0;
    virtual CameraFacing facing() const = 0;
};

}  // namespace engine
