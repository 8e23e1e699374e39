#pragma once
// On the root of each diorama template: the diorama's parts that grow in when it
// is built, in the order they start, with their full sizes.

#include <vector>

#include "engine/core/scene.h"

namespace app {

class CreationObjects : public engine::BehaviourOf<CreationObjects> {
public:
    std::vector<engine::Ref<engine::GameObject>> transformObjects;
    std::vector<engine::Vec3> originSize;

    static void Reflect(engine::TypeBuilder<CreationObjects>& t);

    // Registered for scene data; starting the grow-in has no effect so far.
    void TweakStart();
};

}  // namespace app
