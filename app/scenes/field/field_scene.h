#pragma once
// The field diorama (page 3): plants and carrots, to grow and decay with the status
// slider's position and the weather state; its two weather states have no effect on
// them so far.

#include "app/core/diorama.h"
#include "engine/core/scene.h"

namespace app {

class MainController;
class ChangeStatusSlider;

class FieldScene : public engine::BehaviourOf<FieldScene>, public Diorama {
public:
    engine::Ref<MainController> mainController;
    engine::Ref<ChangeStatusSlider> sController;

    static void Reflect(engine::TypeBuilder<FieldScene>& t);

    void SunnyStatus() override;
    void DustStatus() override;
    void PageBuilt(engine::Ref<MainController> controller, engine::Ref<ChangeStatusSlider> slider) override;
};

}  // namespace app
