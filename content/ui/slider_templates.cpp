/*
 * Builds the template of the upright status slider from a page's settings. The root gets the
 * status behaviour first, with the page's numbers and colours copied into it; then the cover,
 * track, handle and readout are made, and handles to the parts it drives are stored in the same
 * behaviour. The geometry hangs together: fill, badges and readout are placed from the track's
 * size and from the shadow margin in its sprite, so a change to one usually touches the others.
 */
#include "content/ui/slider_templates.h"

#include "app/ui/change_status_slider.h"
#include "app/ui/slider_drag_handler.h"
#include "content/ui/help_builder.h"
#include "content/ui/labels.h"
#include "content/ui/theme.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

// The handle's colours, from the clear end down: sun, sky, haze, dust.
constexpr Color handleSun = theme::sun;
constexpr Color handleSky = theme::sky;
constexpr Color handleHaze = theme::haze;
constexpr Color handleDust = theme::dust;

// Canvas units of the track's whole rectangle, shadow margin included; the visible face is 20
// units less each way, 44 x 740.
constexpr float trackHeight = 760.0f;
constexpr float trackWidth = 64.0f;

// A round badge with an icon, at one end of the track.
void EndBadge(engine::Scene& scene, GameObject& control, const char* name, float y, const char* icon, Color face,
              Color glyph) {
    // `y` is the anchor on the track, 1 for the top end and 0 for the bottom, and the sign of the
    // offset follows it. The centre lies 112 units past the end and the badge reaches 48 back,
    // which leaves 64 units for the half of the handle (52) that overhangs there.
    engine::Image& badge = ImageObject(scene, control, name, {{0.5f, y}, {0.5f, y}, {0.0f, y > 0.5f ? 112.0f : -112.0f},
                                                              {96.0f, 96.0f}},
                                       face, false);
    badge.sprite = theme::RoundedSprite(96.0f, 96.0f, 48.0f, true);
    Label(scene, badge.object(), "Icon", fullScreen, icon, 44, glyph);
}

}  // namespace

// The thresholds count down from the slider's maximum of 1, so {0.15, 0.5, 0.8} stand for the
// positions 0.85, 0.5 and 0.2. The values are matched to the fields by position, so the four
// colours must keep the struct's order.
const SliderSettings airportSlider{"EffectSlider", {0.15f, 0.5f, 0.8f}, 20.0f, false,
                                   handleSun,      handleSky,          handleHaze, handleDust,
                                   "help_slider.png"};
// Positions 0.9, 0.55 and 0.25 on the track.
const SliderSettings parkSlider{"EffectTimer", {0.1f, 0.45f, 0.75f}, 24.0f, false,
                                handleSun,     handleSky,            handleHaze, handleDust,
                                "help_slider_park.png"};
// Positions 0.8, 0.45 and 0.15 on the track.
const SliderSettings fieldSlider{"EffectRemoving", {0.2f, 0.55f, 0.85f}, 20.0f, false,
                                 handleSun,        handleSky,            handleHaze, handleDust,
                                 "help_field.png"};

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

    // On a clear day the light brightens the top of the screen; it never takes touches.
    engine::Image& cover = ImageObject(scene, root, "SliderCover", fullScreen, theme::white, false);
    // The image stays white so that the gradient's own colours show: clear at the bottom, a warm
    // white of 18% alpha at the top.
    cover.sprite = theme::GradientSprite("ClearLight", {1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 0.98f, 0.92f, 0.18f});
    status.fullCanvas = cover.object().handle();

    // Upright along the right edge: the sun at the clear top, the dust cloud at the bottom,
    // and below it how much fine dust is in the air.
    engine::Image& track = ImageObject(scene, root, "StatusSlider",
                                       {{1.0f, 0.5f}, {1.0f, 0.5f}, {-80.0f, -20.0f}, {trackWidth, trackHeight}},
                                       theme::white);
    track.sprite = theme::RoundedSprite(trackWidth, trackHeight, trackWidth * 0.5f, true);
    GameObject& control = track.object();
    auto& slider = control.AddBehaviour<engine::Slider>();
    // The maximum lies at the top, beside the sun badge, and the slider starts there, at the clear
    // end. The range is set before the value so that the value meets its final limits.
    slider.direction = engine::SliderDirection::bottomToTop;
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    slider.SetValue(1.0f);
    control.AddBehaviour<app::SliderDragHandler>();
    // Stretched over the track and 28 units smaller, so 14 in from each side: 10 for the track's
    // shadow margin and 4 of white rim around the fill.
    GameObject& fillArea = UIObject(scene, control, "FillArea", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-28.0f, -28.0f}});
    engine::Image& fill = ImageObject(scene, fillArea, "Fill", fullScreen, theme::white, false);
    // Drawn at the fill area's full size, 36 x 732, with half the width as radius for round ends.
    // The 28 here must match the inset above.
    fill.sprite = theme::RoundedGradientSprite(trackWidth - 28.0f, trackHeight - 28.0f, (trackWidth - 28.0f) * 0.5f,
                                               theme::dust, theme::sky);
    slider.fillRect = fill.object().GetBehaviour<engine::UIRect>()->handle();
    EndBadge(scene, control, "SunBadge", 1.0f, theme::icon::sun, theme::sun, theme::ink);
    EndBadge(scene, control, "DustBadge", 0.0f, theme::icon::cloud, theme::dust, theme::white);
    GameObject& slideArea = UIObject(scene, control, "HandleSlideArea", fullScreen);
    engine::Image& handle =
        ImageObject(scene, slideArea, "Handle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {104.0f, 104.0f}},
                    settings.sunnyColorH);
    // The sprite is white, so the image colour tints it; that colour begins as the clear end's, to
    // agree with the starting value of 1. The shadow margin leaves a disc 84 units across.
    handle.sprite = theme::RoundedSprite(104.0f, 104.0f, 52.0f, true);
    engine::Image& ring = ImageObject(scene, handle.object(), "HandleCentre", Centred(0.0f, 2.0f, 36.0f, 36.0f),
                                      theme::white, false);
    ring.sprite = theme::RoundedSprite(36.0f, 36.0f, 18.0f, false);
    slider.handleRect = handle.object().GetBehaviour<engine::UIRect>()->handle();
    status.slider = slider.handle();
    status.handleColorings = handle.handle();

    // Sits left of the track's lower end. Its right edge is 150 - 88 = 62 units from the track's
    // centre line, which clears the handle's half width of 52.
    engine::Image& readout = ImageObject(scene, control, "DustReadout",
                                         {{0.5f, 0.0f}, {0.5f, 0.0f}, {-150.0f, -60.0f}, {176.0f, 128.0f}},
                                         theme::paper, false);
    readout.sprite = theme::RoundedSprite(176.0f, 128.0f, 24.0f, true);
    // Number and percent sign meet at 72% of the width, the number aligned right and the sign
    // left, so more digits grow to the left and the sign stays put.
    status.sliderText = Label(scene, readout.object(), "SliderText", {{0.0f, 0.45f}, {0.72f, 1.0f}, {0.0f, -8.0f}, {0.0f, 0.0f}},
                              "0", theme::headingSize, theme::ink)
                            .handle();
    status.sliderText->alignment = engine::TextAnchor::middleRight;
    engine::Text& percent = Label(scene, readout.object(), "SliderPercent",
                                  {{0.72f, 0.45f}, {1.0f, 1.0f}, {0.0f, -8.0f}, {0.0f, 0.0f}}, "%", theme::captionSize);
    percent.alignment = engine::TextAnchor::middleLeft;
    Label(scene, readout.object(), "SliderCaption", {{0.0f, 0.0f}, {1.0f, 0.45f}, {0.0f, 14.0f}, {0.0f, 0.0f}},
          "fine dust", theme::captionSize, theme::dust);

    SliderHelp(scene, root, settings.helpPicture);
    return root;
}

}  // namespace content
