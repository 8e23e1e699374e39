#pragma once
// The park diorama (page 2): the jogging player, passers-by and scenery that
// follow the weather state.

#include "engine/core/scene.h"

namespace app {

class ParkScene : public engine::BehaviourOf<ParkScene> {
public:
    static void Reflect(engine::TypeBuilder<ParkScene>& t);

    void SunnyStatus();
    void DustStatus();
};

}  // namespace app
