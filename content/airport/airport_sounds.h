#pragma once
// The sounds of the airport's planes, synthesised in memory: a take-off roar that
// swells and rises in pitch, and a landing roar that sinks and dies away. Same
// samples on every build and every run.

#include "engine/audio/audio_clip.h"

namespace content {

engine::ClipPtr PlaneLeaveSound();
engine::ClipPtr PlaneArriveSound();

}  // namespace content
