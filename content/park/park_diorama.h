#pragma once
// Fills the park's template (its root carries ParkScene and CreationObjects): the stage
// with its scrolling scenery, the player, the bench seats, the start points, the person
// templates and the ground particles.

#include "engine/core/scene.h"

namespace content {

void BuildParkDiorama(engine::Scene& scene, engine::GameObject& root);

}  // namespace content
