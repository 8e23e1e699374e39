#pragma once
// Rectangle of whole pixels, origin at the lower left as in render-target read-back.

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace engine
