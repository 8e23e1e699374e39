#pragma once
// The screen's size, as behaviours reach it: scene.Service<ScreenService>().screen().width().
// Starts as an upright phone screen of 1080 x 1920 pixels until the front end sets the real
// size.

#include "engine/core/scene.h"
#include "engine/platform/screen.h"

namespace engine {

class ScreenService : public Service {
public:
    explicit ScreenService(Scene&) {}

    Screen& screen() { return screen_; }

private:
    Screen screen_{1080, 1920};
};

}  // namespace engine
