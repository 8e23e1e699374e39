#pragma once
// The caption strip, on a canvas of its own above the menus (the start-up and paper
// narrations play under them) that never takes touches, and its on/off toggle on the
// how-to screen. On the scan screen the strip lies between the lower buttons and the
// status slider; while a menu screen is open, at the top, clear of its close button. The
// words come from the narration's own text file in the sound folder.

#include "app/ui/caption_controller.h"
#include "app/ui/ui_controller.h"
#include "engine/core/scene.h"

namespace content {

app::CaptionController& BuildCaptions(engine::Scene& scene, const app::UIController& menus);

}  // namespace content
