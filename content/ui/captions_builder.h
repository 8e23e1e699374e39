#pragma once
// The caption strip on the screen overlay, above the scan screen's lower buttons and
// below the status slider, and its on/off toggle on the how-to screen. The words come
// from the narration's own text file in the sound folder.

#include "app/ui/caption_controller.h"
#include "engine/core/scene.h"

namespace content {

app::CaptionController& BuildCaptions(engine::Scene& scene, engine::GameObject& overlay, engine::GameObject& howtoCell);

}  // namespace content
