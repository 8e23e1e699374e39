#pragma once
// The scene-configured part of a particle system: its main settings, its emission and its
// shape. A plain record with defaults, copied whole into template copies.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/type_builder.h"
#include "engine/particles/particle_shape.h"

namespace engine {

// local: particles live in the emitter's frame and move with it; world: once emitted they
// stay where they are when the emitter moves.
KELVARO_ENUM(ParticleSimulationSpace, local, world)

// `count` particles at `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;

    static void Reflect(TypeBuilder<ParticleBurst>& t);
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    static void Reflect(TypeBuilder<ParticleEmission>& t);
};

struct ParticleSystemSettings {
    float duration = 5.0f;  // seconds per cycle
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float gravityModifier = 0.0f;  // times the scene's particle gravity
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::local;
    int maxParticles = 1000;
    ParticleEmission emission;
    ParticleShape shape;
};

}  // namespace engine
