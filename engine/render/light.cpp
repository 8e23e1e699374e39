/*
 * Binds registry names to the light's data members by member pointer; the names are plain strings,
 * so renaming a member does not change them.
 */
#include "engine/render/light.h"

namespace engine {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type);
    t.Field("range", &Light::range);
    t.Field("intensity", &Light::intensity);
    t.Field("color", &Light::color);
    t.Field("hemisphere", &Light::hemisphere);
    t.Field("skyAmbient", &Light::skyAmbient);
    t.Field("groundAmbient", &Light::groundAmbient);
}

}  // namespace engine
