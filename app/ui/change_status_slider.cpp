#include "app/ui/change_status_slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core/main_controller.h"
#include "app/core/object_locator.h"
#include "app/ui/slider_drag_handler.h"
#include "app/ui/ui_controller.h"
#include "engine/particles/particle_system.h"

namespace app {

using engine::Color;

namespace {

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// A template with broken thresholds has been reported at creation; its blends then stay
// at 0 instead of dividing by zero.
float Ratio(float numerator, float denominator) { return denominator > 0.0f ? numerator / denominator : 0.0f; }

std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

void ChangeStatusSlider::Reflect(engine::TypeBuilder<ChangeStatusSlider>& t) {
    t.Field("fullCanvas", &ChangeStatusSlider::fullCanvas);
    t.Field("slider", &ChangeStatusSlider::slider);
    t.Field("handleColorings", &ChangeStatusSlider::handleColorings);
    t.Field("sliderText", &ChangeStatusSlider::sliderText);
    t.Field("dustColorL", &ChangeStatusSlider::dustColorL);
    t.Field("dustColorH", &ChangeStatusSlider::dustColorH);
    t.Field("sunnyColorL", &ChangeStatusSlider::sunnyColorL);
    t.Field("sunnyColorH", &ChangeStatusSlider::sunnyColorH);
    t.Field("sliderValues", &ChangeStatusSlider::sliderValues);
    t.Field("allRemoveTime", &ChangeStatusSlider::allRemoveTime);
    t.Field("isReverseResulted", &ChangeStatusSlider::isReverseResulted);
    t.Field("controller", &ChangeStatusSlider::controller);
    t.Field("sliderVal", &ChangeStatusSlider::sliderVal);
    t.Field("sliderMax", &ChangeStatusSlider::sliderMax);
    t.Field("holdings", &ChangeStatusSlider::holdings);
    t.Field("holdedOnce", &ChangeStatusSlider::holdedOnce);
    t.Field("dustImage", &ChangeStatusSlider::dustImage);
    t.Field("sunnyImage", &ChangeStatusSlider::sunnyImage);
    t.Field("dustColor", &ChangeStatusSlider::dustColor);
    t.Field("sunnyColor", &ChangeStatusSlider::sunnyColor);
    t.Op("SliderReleased", &ChangeStatusSlider::SliderReleased);
}

void ChangeStatusSlider::Awake() {
    if (auto* main = scene().FindFirst<MainController>()) controller = main->handle();
    Overlay().coverFull = fullCanvas;
    slider->object().Require<SliderDragHandler>().sController = handle();
    sliderMax = slider->maxValue();
    // Readers such as the field diorama may step before this slider's first Update.
    sliderVal = isReverseResulted ? sliderMax - slider->value() : slider->value();
    CheckValues();
}

void ChangeStatusSlider::CheckValues() {
    const float x = sliderValues.x;
    const float y = sliderValues.y;
    const float z = sliderValues.z;
    const bool thresholdsOk = x > 0.0f && x < y && y < z && z < sliderMax;
    if (thresholdsOk && allRemoveTime > 0.0f) return;
    std::string line = "ui: status slider '" + object().name() + "':";
    if (!thresholdsOk) {
        line += " sliderValues (" + Number(x) + ", " + Number(y) + ", " + Number(z) + ") need 0 < x < y < z < " +
                Number(sliderMax) + " (the slider maximum);";
    }
    if (allRemoveTime <= 0.0f) line += " allRemoveTime " + Number(allRemoveTime) + " needs to be positive;";
    line += " the blends that cannot work stay at 0";
    if (allRemoveTime <= 0.0f) line += " and the slider does not drift";
    scene().log().Write(line);
}

void ChangeStatusSlider::OnEnable() {
    ObjectLocator& overlay = Overlay();
    dustImage = overlay.dustStencil.Require<engine::Image>().handle();
    sunnyImage = overlay.sunnyStencil.Require<engine::Image>().handle();
    dustColor = dustImage->color;
    sunnyColor = sunnyImage->color;

    // Under the scan screen the slider takes touches above the overlays and with the
    // buttons of scanning.
    engine::GameObject& control = slider->object();
    engine::GameObject& scanCell = *scene().RequireFirst<UIController>().scanCell;
    control.SetParent(&scanCell, false);
    control.SetAsLastSibling();
    control.SetLayer(scanCell.layer());
}

void ChangeStatusSlider::Update() {
    // A slider on its way out (its page has just been replaced) no longer speaks for the
    // weather of the page that follows.
    if (object().destroyRequested()) return;
    const float v = slider->value();
    sliderVal = isReverseResulted ? sliderMax - v : v;
    Tint(v);
    sliderText->text = std::to_string(static_cast<long>(std::nearbyint((sliderMax - v) * 100.0f)));
    if (holdings) {
        holdedOnce = true;
    } else {
        Drift();
        SliderReleased();
    }
    Blend(slider->value());
}

void ChangeStatusSlider::Tint(float v) {
    const float max = sliderMax;
    if (v > max - sliderValues.x) {
        handleColorings->color = sunnyColorH;
    } else if (v > max - sliderValues.y) {
        handleColorings->color = sunnyColorL;
    } else if (v > max - sliderValues.z) {
        handleColorings->color = dustColorH;
    } else {
        handleColorings->color = dustColorL;
    }
}

void ChangeStatusSlider::Drift() {
    if (holdedOnce || controller->isPaused || allRemoveTime <= 0.0f) return;
    const float step = Time().deltaTime / allRemoveTime;
    slider->SetValue(slider->value() + (isReverseResulted ? step : -step));
}

void ChangeStatusSlider::Blend(float v) {
    const float max = sliderMax;
    const float x = sliderValues.x;
    const float y = sliderValues.y;
    const float z = sliderValues.z;
    ObjectLocator& effect = controller->effectCell.Require<ObjectLocator>();
    // Looked up among inactive objects too: in the sunny range the dust stencil has just
    // been switched off.
    engine::ParticleSystem& particles = effect.dustStencil->RequireInChildren<engine::ParticleSystem>(true);
    const bool sunny = v > max - y;
    fullCanvas->SetActive(sunny);
    effect.sunnyStencil->SetActive(sunny);
    effect.dustStencil->SetActive(!sunny);
    // Both overlays follow their fades over the whole range (each is 0 outside its own
    // range), so neither keeps a stale colour from the other range: the dust haze, still at
    // its full colour when a page starts, would otherwise lie over the clear day.
    sunnyImage->color = WithAlpha(sunnyColor, sunnyColor.a * std::max(0.0f, Ratio(v - (max - x), x)));
    dustImage->color = WithAlpha(dustColor, dustColor.a * std::max(0.0f, Ratio((max - z) - v, max - z)));
    particles.startColor = {1.0f, 1.0f, 1.0f, sunny ? 0.0f : std::clamp(Ratio(z - y - v, z - y), 0.0f, 1.0f)};
}

void ChangeStatusSlider::SliderReleased() {
    controller->weather = slider->value() > sliderMax - sliderValues.y ? weatherStatus::sunny : weatherStatus::dust;
}

void ChangeStatusSlider::OnDisable() {
    // At the end of the scene the overlay may already be gone.
    if (dustImage) dustImage->color = dustColor;
    if (sunnyImage) sunnyImage->color = sunnyColor;
}

void ChangeStatusSlider::OnDestroy() {
    if (slider) scene().Destroy(slider->object());
}

ObjectLocator& ChangeStatusSlider::Overlay() const {
    return object().RequireInParent<ObjectLocator>(true);
}

}  // namespace app
