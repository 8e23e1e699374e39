#pragma once
// The park diorama (page 2): the jogging player, passers-by and scenery. Its two
// weather states have no effect on them so far.

#include "app/core/diorama.h"
#include "engine/core/scene.h"

namespace app {

class ParkScene : public engine::BehaviourOf<ParkScene>, public Diorama {
public:
    static void Reflect(engine::TypeBuilder<ParkScene>& t);

    void SunnyStatus() override;
    void DustStatus() override;
};

}  // namespace app
