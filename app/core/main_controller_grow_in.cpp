// The grow-in of a new diorama: its listed parts start at zero size and grow to
// their full size one after another, spread over `tweakDuration`.

#include <algorithm>

#include "app/core/creation_objects.h"
#include "app/core/main_controller.h"
#include "engine/particles/particle_system_renderer.h"

namespace app {

using engine::NextFrame;
using engine::Routine;

void MainController::ObjectTweak(float waitTime) {
    StopRoutine(tweakCoroutine);
    tweakCoroutine = StartRoutine(Tweaking(waitTime));
}

Routine MainController::Tweaking(float waitTime) {
    while (!pageCell) co_await NextFrame();
    CreationObjects& creation = *pageCell->GetBehaviour<CreationObjects>();
    const std::size_t n = creation.transformObjects.size();
    std::vector<engine::Ref<engine::ParticleSystemRenderer>> particleRenderers;
    for (engine::ParticleSystemRenderer* renderer : pageCell->GetBehavioursInChildren<engine::ParticleSystemRenderer>()) {
        particleRenderers.push_back(renderer->handle());
    }
    if (creation.originSize.size() != n) creation.TweakStart();
    for (const engine::Ref<engine::GameObject>& part : creation.transformObjects) {
        part->transform().SetLocalScale(engine::Vec3(0.0f));
    }
    // Particles of parts at zero size would still be drawn at full size.
    for (auto& renderer : particleRenderers) renderer->SetEnabled(false);
    for (float waited = 0.0f; waited < waitTime; waited += Time().deltaTime) co_await NextFrame();
    for (auto& renderer : particleRenderers) {
        if (renderer) renderer->SetEnabled(true);
    }
    if (n == 0) co_return;

    const float interval = tweakDuration / static_cast<float>(n);
    // The sizers get copies: the diorama, and with it the list, may go while they run.
    const std::vector<engine::Ref<engine::GameObject>> parts = creation.transformObjects;
    const std::vector<engine::Vec3> sizes = creation.originSize;
    for (std::size_t i = 0; i < n; ++i) {
        for (float accumulator = 0.0f; accumulator < interval;) {
            accumulator += Time().deltaTime;
            co_await NextFrame();
        }
        StartRoutine(TweakingSizer(parts[i], sizes[i]));
    }
}

Routine MainController::TweakingSizer(engine::Ref<engine::GameObject> objects, engine::Vec3 originSize) {
    for (float t = 0.0f; t < tweakObjectDuration && objects;) {
        t += Time().deltaTime;
        const float fraction = tweakObjectDuration > 0.0f ? std::clamp(t / tweakObjectDuration, 0.0f, 1.0f) : 1.0f;
        objects->transform().SetLocalScale(originSize * fraction);
        co_await NextFrame();
    }
    if (objects) objects->transform().SetLocalScale(originSize);
}

}  // namespace app
