#include "engine/particles/particle_system_renderer.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"

namespace engine {

void ParticleSystemRenderer::Reflect(TypeBuilder<ParticleSystemRenderer>& t) {
    t.Field("materialName", &ParticleSystemRenderer::materialName);
}

ParticleSystem* ParticleSystemRenderer::system() const { return object().GetBehaviour<ParticleSystem>(); }

void ParticleSystemRenderer::AppendQuads(Vec3 cameraRight, Vec3 cameraUp, std::vector<ParticleVertex>& vertices) const {
    const ParticleSystem* source = system();
    if (source == nullptr || !isActiveAndEnabled()) return;
    const Mat4 toWorld = source->simulationToWorld();
    constexpr Vec2 corners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    vertices.reserve(vertices.size() + 4 * source->particles().size());
    for (const Particle& p : source->particles()) {
        const Vec3 centre = Vec3(toWorld * Vec4(p.position, 1.0f));
        const float half = 0.5f * p.size;
        for (const Vec2& c : corners) {
            vertices.push_back({centre + (cameraRight * c.x + cameraUp * c.y) * half,
                                Vec2(0.5f * (c.x + 1.0f), 0.5f * (c.y + 1.0f)), p.color});
        }
    }
}

}  // namespace engine
