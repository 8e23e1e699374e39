#include "content/ui/help_builder.h"

#include "app/ui/explane_cell_config.h"
#include "content/ui/generated_picture.h"
#include "content/ui/labels.h"
#include "content/ui/pictures.h"
#include "content/ui/theme.h"
#include "engine/ui/screen_fade.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

// The panel is a card laid out at 1250 x 1500 units and shown at 0.68 of that, so the
// on-demand picture area (1200 units wide) fits inside it and the card leaves the scan
// screen's corner buttons and the status slider along the right edge free.
constexpr RectSpec card{{0.5f, 0.5f}, {0.5f, 0.5f}, {-25.0f, 0.0f}, {1250.0f, 1500.0f}};
constexpr float cardScale = 0.68f;
// The stand-in pictures' sky, for a build without its generated pictures.
constexpr Color sky{0.55f, 0.78f, 0.95f, 1.0f};

// What each popup says, under its picture.
struct HelpText {
    const char* title;
    const char* body;
};
constexpr HelpText basicText{"Scan a page", "Point the camera at a picture of the brochure and hold it steady."};
constexpr HelpText sliderText{"Clear air or fine dust?",
                              "Slide up for a clear day, down for a day of fine dust. Left alone, the air "
                              "slowly fills with dust."};

// A help picture drawn at build time, or a simple stand-in when the build has none.
std::shared_ptr<engine::Sprite> HelpPicture(const char* file, const PictureSpec& standIn) {
    std::shared_ptr<engine::Sprite> picture = GeneratedPicture(std::string("pictures/") + file);
    return picture != nullptr ? picture : Picture(standIn);
}

app::ExplaneCellConfig& HelpPanel(engine::Scene& scene, GameObject& panel, const HelpText& text) {
    panel.transform().SetLocalScale({cardScale, cardScale, 1.0f});
    panel.AddBehaviour<engine::ScreenFade>();
    auto& backdrop = panel.AddBehaviour<engine::Image>();
    backdrop.color = theme::paper;
    backdrop.sprite = theme::RoundedSprite(card.size.x, card.size.y, 40.0f, true);
    auto& config = panel.AddBehaviour<app::ExplaneCellConfig>();
    config.explaneCell = panel.handle();
    Label(scene, panel, "HelpTitle", Centred(-30.0f, 610.0f, 860.0f, 110.0f), text.title, 56, theme::deepSky);
    config.baseWhiteCell =
        ImageObject(scene, panel, "BaseWhite", Centred(0.0f, 150.0f, 1030.0f, 692.5f), theme::white).object().handle();
    config.secondWhiteCell =
        ImageObject(scene, panel, "SecondWhite", Centred(0.0f, 0.0f, 1220.0f, 815.0f), theme::white).object().handle();
    GameObject& pictures = UIObject(scene, panel, "ImageResize", Centred(0.0f, 150.0f, 1000.0f, 662.5f));
    config.imageResizeCell = pictures.handle();
    config.imgCell[0] = ImageObject(scene, pictures, "Img0", fullScreen, theme::white, false).handle();
    config.imgCell[1] = ImageObject(scene, pictures, "Img1", {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                    theme::white, false)
                            .handle();
    config.imgCell[2] = ImageObject(scene, pictures, "Img2", {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                    theme::white, false)
                            .handle();
    for (const auto& image : config.imgCell) image->preserveAspect = true;
    Label(scene, panel, "HelpText", Centred(0.0f, -472.0f, 1100.0f, 150.0f), text.body, 40);
    const std::string confirm = std::string(theme::icon::check) + "   Got it";
    LabelledButton(scene, panel, "btn_Confirm", Centred(-290.0f, -660.0f, 520.0f, 130.0f), confirm.c_str(), theme::sun);
    LabelledButton(scene, panel, "btn_DontShow", Centred(290.0f, -660.0f, 520.0f, 130.0f), "Don't show again");
    IconButton(scene, panel, "btn_Close", Centred(520.0f, 665.0f, 150.0f, 150.0f), theme::icon::close, theme::sky);
    // Placed for where it ends up: under the main UI (unscaled), below the home button.
    IconButton(scene, panel, "btn_ShowHelp", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-100.0f, -264.0f}, {128.0f, 128.0f}},
               theme::icon::question, theme::sky);

    config.basic = HelpPicture("help_scan.png", {"help_scan", sky, {0.96f, 0.95f, 0.9f, 1.0f}});
    config.airport = HelpPicture("help_slider.png", {"help_slider", sky, {0.5f, 0.5f, 0.52f, 1.0f}, 0.5f});
    config.park1 = HelpPicture("help_park_clear.png", {"help_park_clear", sky, {0.35f, 0.7f, 0.3f, 1.0f}});
    config.park2 = HelpPicture("help_park_dust.png", {"help_park_dust", sky, {0.35f, 0.7f, 0.3f, 1.0f}, 0.8f});
    config.field = HelpPicture("help_field.png", {"help_field", sky, {0.55f, 0.42f, 0.25f, 1.0f}, 0.5f});
    return config;
}

}  // namespace

GameObject& BasicHelpTemplate(engine::Scene& scene) {
    GameObject& panel = UITemplate(scene, "BaseExplane", card);
    HelpPanel(scene, panel, basicText);
    return panel;
}

GameObject& SliderHelp(engine::Scene& scene, GameObject& sliderRoot, const char* picture) {
    GameObject& panel = UIObject(scene, sliderRoot, "SliderExplane", card);
    app::ExplaneCellConfig& config = HelpPanel(scene, panel, sliderText);
    config.airport = HelpPicture(picture, {"help_slider", sky, {0.5f, 0.5f, 0.52f, 1.0f}, 0.5f});
    return panel;
}

}  // namespace content
