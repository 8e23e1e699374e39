#include "content/ui/help_builder.h"

#include "app/ui/explane_cell_config.h"
#include "content/ui/labels.h"
#include "content/ui/pictures.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color sky{0.55f, 0.78f, 0.95f, 1.0f};

// The panel is a card in the middle of the screen, laid out at 1.25 times its size on
// screen, so that the on-demand picture area (1200 units wide) fits the screen. The scan
// screen's corner buttons and the status slider along the right edge stay free.
constexpr RectSpec card{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1050.0f, 1400.0f}};
constexpr float cardScale = 0.8f;

app::ExplaneCellConfig& HelpPanel(engine::Scene& scene, GameObject& panel) {
    panel.transform().SetLocalScale({cardScale, cardScale, 1.0f});
    auto& backdrop = panel.AddBehaviour<engine::Image>();
    backdrop.color = {0.1f, 0.12f, 0.16f, 0.85f};
    auto& config = panel.AddBehaviour<app::ExplaneCellConfig>();
    config.explaneCell = panel.handle();
    config.baseWhiteCell = ImageObject(scene, panel, "BaseWhite", Centred(0.0f, 50.0f, 1040.0f, 1000.0f), white).object().handle();
    config.secondWhiteCell =
        ImageObject(scene, panel, "SecondWhite", Centred(0.0f, 0.0f, 1040.0f, 1200.0f), white).object().handle();
    GameObject& pictures = UIObject(scene, panel, "ImageResize", Centred(0.0f, 100.0f, 1000.0f, 662.5f));
    config.imageResizeCell = pictures.handle();
    config.imgCell[0] = ImageObject(scene, pictures, "Img0", fullScreen, white, false).handle();
    config.imgCell[1] = ImageObject(scene, pictures, "Img1", {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                    white, false)
                            .handle();
    config.imgCell[2] = ImageObject(scene, pictures, "Img2", {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                    white, false)
                            .handle();
    for (const auto& image : config.imgCell) image->preserveAspect = true;
    LabelledButton(scene, panel, "btn_Confirm", Centred(-250.0f, -560.0f, 440.0f, 150.0f), "Got it");
    LabelledButton(scene, panel, "btn_DontShow", Centred(250.0f, -560.0f, 440.0f, 150.0f), "Don't show again");
    LabelledButton(scene, panel, "btn_Close", Centred(440.0f, 620.0f, 140.0f, 140.0f), "X");
    // Placed for where it ends up: under the main UI (unscaled), below the home button.
    LabelledButton(scene, panel, "btn_ShowHelp", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-110.0f, -280.0f}, {140.0f, 140.0f}},
                   "?", {0.3f, 0.6f, 0.9f, 1.0f});

    config.basic = Picture({"help_scan", sky, {0.96f, 0.95f, 0.9f, 1.0f}});
    config.airport = Picture({"help_slider", sky, {0.5f, 0.5f, 0.52f, 1.0f}, 0.5f});
    config.park1 = Picture({"help_park_clear", sky, {0.35f, 0.7f, 0.3f, 1.0f}});
    config.park2 = Picture({"help_park_dust", sky, {0.35f, 0.7f, 0.3f, 1.0f}, 0.8f});
    config.field = Picture({"help_field", sky, {0.55f, 0.42f, 0.25f, 1.0f}, 0.5f});
    return config;
}

}  // namespace

GameObject& BasicHelpTemplate(engine::Scene& scene) {
    GameObject& panel = UITemplate(scene, "BaseExplane", card);
    HelpPanel(scene, panel);
    return panel;
}

GameObject& SliderHelp(engine::Scene& scene, GameObject& sliderRoot) {
    GameObject& panel = UIObject(scene, sliderRoot, "SliderExplane", card);
    HelpPanel(scene, panel);
    return panel;
}

}  // namespace content
