#pragma once
// The airport's animator controllers and clips.
//
// A plane rests in "Wait" at its stand. "Leave" sends it through "PlaneLeave":
// push-back, taxi to its runway's far end, take-off roll back towards the terminal
// with its trail switched on, climb-out over the roof and a fade-out, then back to
// "Wait" invisible at the stand. "Arrive" (from "Wait", or during a take-off) plays
// "PlaneArrive": fade-in on the approach over the terminal, landing, roll-out, taxi
// back to the stand and "Wait" again. Every plane moves only over its own runway,
// the strip straight south of its stand, and the air above it, so planes never
// meet whatever the phases of their movements; they come and go on the far side of
// the terminal, away from a viewer at the page's bottom edge.
//
// The lifts' controller works while "Sunny" is set: its clip writes the blend
// values and flags of AirportObjectValues, which drive the two cargo lifts'
// own controllers ("Moving", "LiftUp", "LiftDown") and fade the lifts and the
// container in and out. Without "Sunny" it holds every lift where it stands.

#include <memory>

#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"

namespace content {

// Where a plane's body and shadow are animated: paths below the plane's animator.
inline constexpr const char* planeBodyPath = "Body";
inline constexpr const char* planeShadowPath = "Shadow";
inline constexpr const char* liftDeckPath = "Deck";
inline constexpr const char* liftsContainerPath = "Container";

// Deck heights of a cargo lift, relative to the lift.
inline constexpr float liftDeckLow = 0.0075f;
inline constexpr float liftDeckHigh = 0.022f;

// A plane standing nose in (towards +z) at `stand` (x, z on the ground of the diorama),
// its runway running south from there.
std::shared_ptr<engine::AnimatorController> PlaneController(const char* name, engine::Vec2 stand);

std::shared_ptr<engine::AnimatorController> LiftsController();
std::shared_ptr<engine::AnimatorController> CargoLiftController();

}  // namespace content
