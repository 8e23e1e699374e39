#pragma once
// The park's animator controllers and clips.
//
// People ("Walk" by default) stroll in place; "StartTalk" sends a seated person into
// "SitTalk", a jogger ("Runnings") into "Jog" and anybody else into "Talk" ("TalkListen"
// with "RandomValue"). "StartEscape" makes people flee and the seated person cower and
// cough; "ResetMotion" brings everybody back to "Walk" (or "Sit" while "Sitting").
//
// The player stands in "Idle" until "Jog" is set; with "Exhaust" it jogs bent over and its
// clip calls CoughSound once per cycle.
//
// The background clip (on the stage, which carries ParkObjectValues) scrolls one ground
// cycle every backCycleSeconds of clip time: BackOffset falls from 1 to 0 and wraps up by 1,
// the trees, benches and walls travel 15 units along -z with it, fading in over the first
// two units and out over the last two, and each bench calls ChairL()/ChairR() when it has
// fully faded in and when it starts to fade out.

#include <memory>

#include "engine/anim/animator_controller.h"

namespace content {

inline constexpr float backCycleSeconds = 10.0f;
inline constexpr float stageHalfLength = 7.5f;

std::shared_ptr<engine::AnimatorController> PersonController();
std::shared_ptr<engine::AnimatorController> PlayerController();

// Where a scenery object sits across the path and how far into its cycle it starts.
struct SceneryTrack {
    const char* name;  // the object's path under the stage and the ParkObjectValues field
    float x;
    float phase;  // 0..1 of a cycle already travelled at clip time 0
};
// `tracks` as the stage lays them out; benches are named "ChairL1" and "ChairR1".
std::shared_ptr<engine::AnimatorController> BackgroundController(const SceneryTrack* tracks, int count);

}  // namespace content
