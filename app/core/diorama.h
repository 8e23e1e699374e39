#pragma once
// What every page's diorama offers the main controller, whatever its scene: the two
// weather states and the hand-over of the page it belongs to. A diorama behaviour
// adopts it as a second base,
//
//   class ParkScene : public engine::BehaviourOf<ParkScene>, public Diorama { ... };
//
// and the main controller finds it on the root of the page's copy by this type alone.

#include "engine/core/handle.h"

namespace app {

class MainController;
class ChangeStatusSlider;

class Diorama {
public:
    virtual ~Diorama() = default;

    virtual void SunnyStatus() = 0;
    virtual void DustStatus() = 0;

    // Called once the main controller has built the page: the controller and the
    // page's status slider, for a diorama that follows them. Nothing by default.
    virtual void PageBuilt(engine::Ref<MainController> controller, engine::Ref<ChangeStatusSlider> slider);

protected:
    Diorama() = default;
    Diorama(const Diorama&) = default;
    Diorama& operator=(const Diorama&) = default;
};

}  // namespace app
