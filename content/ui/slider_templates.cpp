#include "content/ui/slider_templates.h"

#include "app/ui/change_status_slider.h"
#include "app/ui/slider_drag_handler.h"
#include "content/ui/help_builder.h"
#include "content/ui/labels.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color clearBlue{0.35f, 0.7f, 1.0f, 1.0f};
constexpr Color paleGreen{0.6f, 0.85f, 0.55f, 1.0f};
constexpr Color dustOrange{0.95f, 0.6f, 0.25f, 1.0f};
constexpr Color dustBrown{0.55f, 0.4f, 0.3f, 1.0f};

}  // namespace

const SliderSettings airportSlider{"EffectSlider", {0.15f, 0.5f, 0.8f}, 20.0f, false,
                                   clearBlue,      paleGreen,          dustOrange, dustBrown};
const SliderSettings parkSlider{"EffectTimer", {0.1f, 0.45f, 0.75f}, 24.0f, false,
                                clearBlue,     paleGreen,            dustOrange, dustBrown};
const SliderSettings fieldSlider{"EffectRemoving", {0.2f, 0.55f, 0.85f}, 20.0f, false,
                                 clearBlue,        paleGreen,            dustOrange, dustBrown};

GameObject& StatusSliderTemplate(engine::Scene& scene, const SliderSettings& settings) {
    GameObject& root = UITemplate(scene, settings.name, fullScreen);
    auto& status = root.AddBehaviour<app::ChangeStatusSlider>();
    status.sliderValues = settings.sliderValues;
    status.allRemoveTime = settings.allRemoveTime;
    status.isReverseResulted = settings.isReverseResulted;
    status.sunnyColorH = settings.sunnyColorH;
    status.sunnyColorL = settings.sunnyColorL;
    status.dustColorH = settings.dustColorH;
    status.dustColorL = settings.dustColorL;

    // A faint warm light over the whole screen on a clear day; it never takes touches.
    status.fullCanvas = ImageObject(scene, root, "SliderCover", fullScreen, {1.0f, 0.96f, 0.8f, 0.12f}, false)
                            .object()
                            .handle();

    // Upright along the right edge: clear sky at the top, fine dust at the bottom.
    engine::Image& track = ImageObject(scene, root, "StatusSlider",
                                       {{1.0f, 0.5f}, {1.0f, 0.5f}, {-60.0f, 0.0f}, {70.0f, 900.0f}},
                                       {0.9f, 0.9f, 0.9f, 0.6f});
    GameObject& control = track.object();
    auto& slider = control.AddBehaviour<engine::Slider>();
    slider.direction = engine::SliderDirection::bottomToTop;
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    slider.SetValue(1.0f);
    control.AddBehaviour<app::SliderDragHandler>();
    GameObject& fillArea = UIObject(scene, control, "FillArea", fullScreen);
    slider.fillRect = ImageObject(scene, fillArea, "Fill", fullScreen, {0.95f, 0.8f, 0.5f, 0.8f}, false)
                          .object()
                          .GetBehaviour<engine::UIRect>()
                          ->handle();
    GameObject& slideArea = UIObject(scene, control, "HandleSlideArea", fullScreen);
    engine::Image& handle =
        ImageObject(scene, slideArea, "Handle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}},
                    settings.sunnyColorH);
    slider.handleRect = handle.object().GetBehaviour<engine::UIRect>()->handle();
    status.slider = slider.handle();
    status.handleColorings = handle.handle();
    status.sliderText = Label(scene, control, "SliderText", {{0.5f, 1.0f}, {0.5f, 1.0f}, {-40.0f, 60.0f}, {160.0f, 80.0f}},
                              "0", 48, {1.0f, 1.0f, 1.0f, 1.0f})
                            .handle();

    SliderHelp(scene, root);
    return root;
}

}  // namespace content
