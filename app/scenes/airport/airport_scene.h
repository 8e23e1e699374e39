#pragma once
// The airport diorama (page 1): planes, signal pads, lights and lifts that follow
// the weather state.

#include "engine/core/scene.h"

namespace app {

class MainController;

class AirportScene : public engine::BehaviourOf<AirportScene> {
public:
    engine::Ref<MainController> controller;

    static void Reflect(engine::TypeBuilder<AirportScene>& t);

    void SunnyStatus();
    void DustStatus();
    // Clears the planes' particle effects once the diorama has left its target.
    void DestroyAllUnusedParticle();
};

}  // namespace app
