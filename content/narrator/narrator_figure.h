#pragma once
// The narrator character on the screen overlay: a figure that comes in at the lower
// left, above the caption strip and clear of the diorama, the slider and the buttons.

#include "engine/anim/animator.h"
#include "engine/core/scene.h"

namespace content {

engine::Animator& BuildNarrator(engine::Scene& scene, engine::GameObject& overlay);

}  // namespace content
