#pragma once
// The narrator's animator controller. "Hidden" out of view; "Start" brings it in
// through "CharacterAppear" (a slide in from the screen's edge with a wave) to "Stay",
// where it talks with its mouth and hand for as long as it stays; "End" sends it out
// through "CharacterDissappear" and back to "Hidden". "ForceReset" sends a figure that
// is coming in or talking out the same way, and is taken at once while hidden.

#include <memory>

#include "engine/anim/animator_controller.h"

namespace content {

std::shared_ptr<engine::AnimatorController> NarratorController();

}  // namespace content
