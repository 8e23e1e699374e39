/*
 * Records the full scale of the diorama's parts, so that `originSize[i]` belongs to
 * `transformObjects[i]`.
 */
#include "app/core/creation_objects.h"

namespace app {

void CreationObjects::Reflect(engine::TypeBuilder<CreationObjects>& t) {
    t.Field("transformObjects", &CreationObjects::transformObjects);
    t.Field("originSize", &CreationObjects::originSize);
    t.Op("TweakStart", &CreationObjects::TweakStart);
}

void CreationObjects::TweakStart() {
    // Emptied first, so a repeated call replaces the sizes instead of appending and breaking the
    // index match.
    originSize.clear();
    originSize.reserve(transformObjects.size());
    for (const engine::Ref<engine::GameObject>& part : transformObjects) {
        originSize.push_back(part->transform().localScale());
    }
}

}  // namespace app
