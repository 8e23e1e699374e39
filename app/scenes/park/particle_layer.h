#pragma once
// Marks an object of a weather effect whose world rotation the main controller
// keeps equal to the main camera's, so flat particle layers always face the viewer.

#include "engine/core/scene.h"

namespace app {

class ParticleLayer : public engine::BehaviourOf<ParticleLayer> {};

}  // namespace app
