#pragma once
// Draws the particle system on the same object as camera-facing quads, one per live
// particle, with the named material. Disabling it hides the particles; they keep moving.
//
// A render backend collects every active and enabled renderer, asks it for its quads with
// the camera's world right and up axes, and draws them with `materialName`'s material
// (vertices 0-1-2 and 0-2-3 of each four form its two triangles).

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class ParticleSystem;

struct ParticleVertex {
    Vec3 position{0.0f};  // world space
    Vec2 uv{0.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

class ParticleSystemRenderer : public BehaviourOf<ParticleSystemRenderer> {
public:
    std::string materialName;
    // Multiplies every particle's colour: the look of the particles, apart from the colour
    // the system gives each one.
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};

    static void Reflect(TypeBuilder<ParticleSystemRenderer>& t);

    // The particle system this renderer draws; nullptr when its object has none.
    ParticleSystem* system() const;

    // Appends four vertices per live particle: a square of the particle's size (scaled with
    // the emitter) centred on it, spanned by the camera's world axes `cameraRight` and
    // `cameraUp` (unit length).
    // Appends nothing while the renderer is disabled or its object inactive.
    void AppendQuads(Vec3 cameraRight, Vec3 cameraUp, std::vector<ParticleVertex>& vertices) const;
};

}  // namespace engine
