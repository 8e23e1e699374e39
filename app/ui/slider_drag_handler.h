#pragma once
// Hears the touches on a status slider's UI slider: a touch down holds the slider, a tap or
// the end of a drag releases it for good, and a touch resumes a paused diorama.

#include "engine/core/scene.h"
#include "engine/ui/pointer_handlers.h"

namespace app {

class ChangeStatusSlider;
class MainController;

class SliderDragHandler : public engine::BehaviourOf<SliderDragHandler>,
                          public engine::IPointerDown,
                          public engine::IPointerClick,
                          public engine::IEndDrag {
public:
    engine::Ref<ChangeStatusSlider> sController;
    engine::Ref<MainController> controller;

    static void Reflect(engine::TypeBuilder<SliderDragHandler>& t);

    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;

private:
    void Release();
    void ResumeIfPaused();
};

}  // namespace app
