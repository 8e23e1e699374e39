#pragma once
// On the park player's animated object: relays the cough that its exhausted-jog clip calls
// as an animation event to the park.

#include "engine/core/scene.h"

namespace app {

class ParkScene;

class PlayerAnimReceiver : public engine::BehaviourOf<PlayerAnimReceiver> {
public:
    engine::Ref<ParkScene> pController;

    static void Reflect(engine::TypeBuilder<PlayerAnimReceiver>& t);

    void Awake() override;

    void CoughSound();
};

}  // namespace app
