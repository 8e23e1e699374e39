/*
 * Registers the burst and emission fields by name with the type builder; the burst list is one
 * field whose elements have their own registration.
 */
#include "engine/particles/particle_system_settings.h"

namespace engine {

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time);
    t.Field("count", &ParticleBurst::count);
}

void ParticleEmission::Reflect(TypeBuilder<ParticleEmission>& t) {
    t.Field("enabled", &ParticleEmission::enabled);
    t.Field("rateOverTime", &ParticleEmission::rateOverTime);
    t.Field("bursts", &ParticleEmission::bursts);
}

}  // namespace engine
