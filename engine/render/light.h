#pragma once
// A light source: directional (along the object's forward axis, everywhere) or point (from
// the object's position, fading out at its range).

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

KELVARO_ENUM(LightType, directional, point)

class Light : public BehaviourOf<Light> {
public:
    LightType type = LightType::point;
    float range = 10.0f;  // world units; point lights only
    float intensity = 1.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    // Registry fields: "type", "range", "intensity", "color".
    static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace engine
