/*
 * Looks up the park among the parents on awakening and forwards the cough to it, or does nothing
 * while no park is set.
 */
#include "app/scenes/park/player_anim_receiver.h"

#include "app/scenes/park/park_scene.h"

namespace app {

void PlayerAnimReceiver::Reflect(engine::TypeBuilder<PlayerAnimReceiver>& t) {
    t.Field("pController", &PlayerAnimReceiver::pController);
    t.Op("CoughSound", &PlayerAnimReceiver::CoughSound);
}

void PlayerAnimReceiver::Awake() {
    // When no park is found, a reference already in pController stays.
    if (auto* park = object().GetBehaviourInParent<ParkScene>(true)) pController = park->handle();
}

void PlayerAnimReceiver::CoughSound() {
    if (pController) pController->CoughSound();
}

}  // namespace app
