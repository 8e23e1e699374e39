#pragma once
// Small pictures drawn in memory for the menus, the preview book and the help popups: a
// sky over a ground with a sun, and as much haze as the picture's dust asks for. Same
// pixels on every run.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace content {

struct PictureSpec {
    const char* name;
    engine::Color sky;
    engine::Color ground;
    float dust = 0.0f;  // 0 clear, 1 thick haze
};

std::shared_ptr<engine::Sprite> Picture(const PictureSpec& spec);

}  // namespace content
