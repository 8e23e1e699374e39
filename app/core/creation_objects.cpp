#include "app/core/creation_objects.h"

namespace app {

void CreationObjects::Reflect(engine::TypeBuilder<CreationObjects>& t) {
    t.Field("transformObjects", &CreationObjects::transformObjects);
    t.Field("originSize", &CreationObjects::originSize);
    t.Op("TweakStart", &CreationObjects::TweakStart);
}

void CreationObjects::TweakStart() {}

}  // namespace app
