/*
 * Turns the live particles of the sibling particle system into world-space quads facing the
 * camera. Positions go through the system's simulation-to-world matrix, so local and world
 * simulation share one path. The quads are appended, so several renderers can fill one vertex
 * list.
 */
#include "engine/particles/particle_system_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"

namespace engine {

void ParticleSystemRenderer::Reflect(TypeBuilder<ParticleSystemRenderer>& t) {
    t.Field("materialName", &ParticleSystemRenderer::materialName);
    t.Field("tint", &ParticleSystemRenderer::tint);
}

ParticleSystem* ParticleSystemRenderer::system() const { return object().GetBehaviour<ParticleSystem>(); }

void ParticleSystemRenderer::AppendQuads(Vec3 cameraRight, Vec3 cameraUp, std::vector<ParticleVertex>& vertices) const {
    const ParticleSystem* source = system();
    if (source == nullptr || !isActiveAndEnabled()) return;
    const Mat4 toWorld = source->simulationToWorld();
    // Sizes are in the system's own units, so a scaled emitter draws scaled particles.
    const float scale = std::cbrt(std::abs(glm::determinant(glm::mat3(toWorld))));
    // Counter-clockwise from the lower left; the same values, mapped from -1..1 to 0..1, give the
    // texture coordinates.
    constexpr Vec2 corners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    vertices.reserve(vertices.size() + 4 * source->particles().size());
    for (const Particle& p : source->particles()) {
        const Vec3 centre = Vec3(toWorld * Vec4(p.position, 1.0f));
        // The corners lie one unit from the centre on each axis, hence half the size.
        const float half = 0.5f * p.size * scale;
        const Color color{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        for (const Vec2& c : corners) {
            vertices.push_back({centre + (cameraRight * c.x + cameraUp * c.y) * half,
                                Vec2(0.5f * (c.x + 1.0f), 0.5f * (c.y + 1.0f)), color});
        }
    }
}

}  // namespace engine
