#pragma once
// The scene's clock as behaviours read it.

#include <cstdint>

namespace engine {

struct FrameTime {
    float deltaTime = 0.0f;       // this frame's time step in seconds
    double time = 0.0;            // frame times summed since the scene started
    std::int64_t frameCount = 0;  // frames begun so far; 0 before the first frame
};

}  // namespace engine
