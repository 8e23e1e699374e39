#include "engine/particles/particle_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {

constexpr float twoPi = 6.28318530717958647692f;

// Fraction along an edge, -1 at one end and 1 at the other.
float EdgeFraction(ParticleRadiusMode mode, float speed, float time, Random& random) {
    const float cycles = time * speed;
    switch (mode) {
        case ParticleRadiusMode::loop:
            return -1.0f + 2.0f * (cycles - std::floor(cycles));
        case ParticleRadiusMode::pingPong: {
            const float phase = cycles - 2.0f * std::floor(cycles * 0.5f);  // in [0, 2)
            return -1.0f + 2.0f * (phase < 1.0f ? phase : 2.0f - phase);
        }
        case ParticleRadiusMode::random:
            break;
    }
    return random.Range(-1.0f, 1.0f);
}

ParticleEmitPoint SampleUnplaced(const ParticleShape& s, Random& random, float time) {
    switch (s.shapeType) {
        case ParticleShapeType::sphere: {
            const float z = random.Range(-1.0f, 1.0f);
            const float phi = random.Range(0.0f, twoPi);
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            const Vec3 dir(ring * std::cos(phi), ring * std::sin(phi), z);
            // The cube root spreads the points evenly through the volume.
            return {dir * (s.radius * std::cbrt(random.Value())), dir};
        }
        case ParticleShapeType::box: {
            const Vec3 u(random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f));
            return {u * s.boxSize, Vec3(0.0f, 0.0f, 1.0f)};
        }
        case ParticleShapeType::singleSidedEdge: {
            const float x = EdgeFraction(s.radiusMode, s.radiusSpeed, time, random) * s.radius;
            return {Vec3(x, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f)};
        }
        case ParticleShapeType::cone:
            break;
    }
    // The square root spreads the points evenly over the disc; the direction tilts with the
    // distance from the centre, so even a cone of radius 0 fans out over its angle.
    const float reach = std::sqrt(random.Value());
    const float phi = random.Range(0.0f, twoPi);
    const float tilt = glm::radians(std::clamp(s.angle, 0.0f, 90.0f)) * reach;
    const Vec3 rim(std::cos(phi), std::sin(phi), 0.0f);
    return {rim * (s.radius * reach),
            Vec3(std::sin(tilt) * rim.x, std::sin(tilt) * rim.y, std::cos(tilt))};
}

}  // namespace

void ParticleShape::Reflect(TypeBuilder<ParticleShape>& t) {
    t.Field("shapeType", &ParticleShape::shapeType);
    t.Field("angle", &ParticleShape::angle);
    t.Field("radius", &ParticleShape::radius);
    t.Field("radiusMode", &ParticleShape::radiusMode);
    t.Field("radiusSpeed", &ParticleShape::radiusSpeed);
    t.Field("boxSize", &ParticleShape::boxSize);
    t.Field("position", &ParticleShape::position);
    t.Field("rotation", &ParticleShape::rotation);
    t.Field("scale", &ParticleShape::scale);
}

ParticleEmitPoint ParticleShape::Sample(Random& random, float time) const {
    const ParticleEmitPoint raw = SampleUnplaced(*this, random, time);
    const Quat turn = Transform::EulerToQuat(rotation);
    ParticleEmitPoint placed;
    placed.position = position + turn * (scale * raw.position);
    // A flattened shape flattens its directions too; where the scale removes a direction
    // altogether (a zero axis), the unscaled one is kept so particles still leave.
    const Vec3 scaled = scale * raw.direction;
    const float length = glm::length(scaled);
    placed.direction = turn * (length > 1e-6f ? scaled / length : raw.direction);
    return placed;
}

}  // namespace engine
