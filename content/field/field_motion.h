#pragma once
// The field's animator controllers. A plant's "ProgressGrow" runs from the healthy
// plant (time 0) to a wilted one (time 1), "ProgressDead" from wilted to dead; the field
// sets their time every frame. A carrot's flag "PlantStat" raises its top ("CarrotOne")
// or sinks it ("CarrotSink").

#include <memory>

#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"

namespace content {

inline constexpr const char* plantLeavesPath = "Leaves";
inline constexpr const char* plantStemPath = "Leaves/Stem";
inline constexpr const char* carrotTopPath = "Top";

std::shared_ptr<engine::AnimatorController> PlantController(engine::Color leaves, engine::Color stem);
std::shared_ptr<engine::AnimatorController> CarrotController();

}  // namespace content
