#pragma once
// Where a particle system's new particles start and which way they fly: a cone, a sphere,
// a box or a single-sided edge, placed in the system's local frame by its own position,
// rotation and scale.

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/type_builder.h"

namespace engine {

// cone: from a disc of `radius` in the shape's XY plane, along +Z, spreading by up to
//   `angle` degrees towards the rim;
// sphere: from inside a ball of `radius`, outwards from its centre;
// box: from inside a box of `boxSize`, along +Z;
// singleSidedEdge: from the segment x in [-radius, radius] of the shape's X axis, along +Y.
KELVARO_ENUM(ParticleShapeType, cone, sphere, box, singleSidedEdge)

// How an edge picks the point along itself: anywhere at random, or sweeping from one end
// to the other (`loop`) or there and back (`pingPong`) `radiusSpeed` times per second.
KELVARO_ENUM(ParticleRadiusMode, random, loop, pingPong)

struct ParticleEmitPoint {
    Vec3 position{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct ParticleShape {
    ParticleShapeType shapeType = ParticleShapeType::cone;
    float angle = 25.0f;
    float radius = 1.0f;
    ParticleRadiusMode radiusMode = ParticleRadiusMode::random;
    float radiusSpeed = 1.0f;
    Vec3 boxSize{1.0f};
    // The shape's placement in the system's local frame; rotation as Euler angles in degrees.
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};
    Vec3 scale{1.0f};

    static void Reflect(TypeBuilder<ParticleShape>& t);

    // A start point and direction in the system's local frame. `time` is the system's
    // playback time, which the sweeping radius modes follow.
    ParticleEmitPoint Sample(Random& random, float time) const;
};

}  // namespace engine
