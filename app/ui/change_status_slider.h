#pragma once
// The control on the root of each page's slider template that moves the page's diorama
// between `sunny` (high values) and `dust` (low values). Every frame it turns the slider
// value into the main controller's `weather`, the tint of its handle, the dust percentage
// and the blend of the overlays and the dust particles; until first touched it drifts by
// itself towards `dust` (towards the maximum when reversed).
//
// The thresholds `sliderValues` (x, y, z) are measured down from the maximum: sunny above
// max - y, and within each state a high and a low tint split at max - x and max - z.

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace app {

class MainController;
class ObjectLocator;

class ChangeStatusSlider : public engine::BehaviourOf<ChangeStatusSlider> {
public:
    engine::Ref<engine::GameObject> fullCanvas;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> handleColorings;
    engine::Ref<engine::Text> sliderText;
    engine::Color dustColorL;
    engine::Color dustColorH;
    engine::Color sunnyColorL;
    engine::Color sunnyColorH;
    engine::Vec3 sliderValues{0.0f};
    // Seconds of drift per unit of slider value.
    float allRemoveTime = 1.0f;
    bool isReverseResulted = false;
    engine::Ref<MainController> controller;

    float sliderVal = 0.0f;
    float sliderMax = 0.0f;
    bool holdings = false;
    bool holdedOnce = false;
    engine::Ref<engine::Image> dustImage;
    engine::Ref<engine::Image> sunnyImage;
    engine::Color dustColor;
    engine::Color sunnyColor;

    static void Reflect(engine::TypeBuilder<ChangeStatusSlider>& t);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Writes `weather` from the value: `sunny` above max - y, else `dust`.
    void SliderReleased();

private:
    // Logs the template's thresholds and drift time when the blends cannot work with them.
    void CheckValues();
    void Tint(float v);
    void Drift();
    void Blend(float v);
    ObjectLocator& Overlay() const;
};

}  // namespace app
