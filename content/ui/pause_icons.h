#pragma once
// The pause button's two faces: two bars while the diorama runs, a play arrow while it
// is paused. Round paper discs with ink symbols, drawn in memory.

#include <memory>

#include "engine/render/sprite.h"

namespace content {

struct PauseIcons {
    std::shared_ptr<engine::Sprite> pause;
    std::shared_ptr<engine::Sprite> resume;
};

PauseIcons DrawPauseIcons();

}  // namespace content
