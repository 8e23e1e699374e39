#pragma once
// Scene-wide particle settings shared by every particle system: the gravity that a
// system's gravity modifier scales. Whoever owns the scene's gravity keeps it in step.

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace engine {

class ParticleWorld : public Service {
public:
    explicit ParticleWorld(Scene&) {}

    Vec3 gravity{0.0f, -9.81f, 0.0f};  // world space, metres per second squared
};

}  // namespace engine
