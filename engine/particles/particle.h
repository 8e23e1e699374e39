#pragma once
// One live particle as ParticleSystem::GetParticles hands it out and SetParticles takes
// it back. Positions and velocities are in the system's simulation space.

#include "engine/core/math.h"

namespace engine {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    // Seconds left; written back at 0 or less, the particle is removed.
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float size = 1.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
