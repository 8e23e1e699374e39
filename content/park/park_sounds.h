#pragma once
// The player's coughs, synthesised: each a burst of breath noise through a throat
// resonance, with a sharp onset and a rough, voiced tail. Deterministic.

#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

std::vector<engine::ClipPtr> CoughSounds();

}  // namespace content
