#pragma once
// The airport diorama (page 1): fills the diorama template's root, which already
// carries AirportScene and CreationObjects, with the ground, terminal, tower,
// runway lights, signal pads, planes and cargo lifts, and sets their scene values.

#include "engine/core/scene.h"

namespace content {

void BuildAirportDiorama(engine::Scene& scene, engine::GameObject& root);

}  // namespace content
