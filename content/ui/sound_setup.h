#pragma once
// The sound controller's object with its two players and the clips it plays: effects and
// narration generated at build time (content/sounds), loaded from the sound folder. Without
// them the app runs silent, and the log says so.

#include "app/sound/sound_controller.h"
#include "engine/core/scene.h"

namespace content {

// Papers of the preview book that have narration; the book view has the same number.
inline constexpr int narratedPapers = 5;

app::SoundController& BuildSoundController(engine::Scene& scene);

}  // namespace content
