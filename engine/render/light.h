#pragma once
// A light source: directional (along the object's forward axis, everywhere) or point (from
// the object's position, fading out at its range). A directional light may also bring a
// sky-and-ground ambient: surfaces facing its object's up axis receive `skyAmbient`, those
// facing away `groundAmbient`, blended by how they face; while such a light is in the
// scene it takes the place of the renderer's flat ambient.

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
    bool hemisphere = false;
    Color skyAmbient{0.0f, 0.0f, 0.0f, 1.0f};
    Color groundAmbient{0.0f, 0.0f, 0.0f, 1.0f};

    // Registry fields: "type", "range", "intensity", "color", "hemisphere", "skyAmbient",
    // "groundAmbient".
    static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace engine
