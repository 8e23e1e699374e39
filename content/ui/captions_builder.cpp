#include "content/ui/captions_builder.h"

#include "content/ui/generated_folder.h"
#include "content/ui/labels.h"
#include "content/ui/narration_texts.h"

namespace content {

namespace {

constexpr engine::Color inkStrip{0.12f, 0.16f, 0.2f, 0.7f};
constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color paper{0.97f, 0.96f, 0.94f, 1.0f};

}  // namespace

app::CaptionController& BuildCaptions(engine::Scene& scene, engine::GameObject& overlay, engine::GameObject& howtoCell) {
    // Across the screen between the lower buttons (up to 180 units) and the slider (from
    // 510), with room for three lines.
    // The controller sits on a holder that stays active while it shows and hides the strip.
    engine::GameObject& holder = UIObject(scene, overlay, "Captions", fullScreen);
    engine::GameObject& strip =
        ImageObject(scene, holder, "CaptionCell", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 300.0f}, {-64.0f, 190.0f}},
                    inkStrip, false)
            .object();
    engine::Text& words =
        Label(scene, strip, "CaptionText", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-48.0f, -24.0f}}, "", 46, white);

    engine::Toggle& toggle =
        ToggleObject(scene, howtoCell, "tog_Captions", Centred(0.0f, -640.0f, 760.0f, 130.0f), paper);
    Label(scene, toggle.object(), "Label", {{0.0f, 0.0f}, {1.0f, 1.0f}, {50.0f, 0.0f}, {-100.0f, 0.0f}},
          "Show the spoken words", 46);
    toggle.SetIsOnWithoutNotify(true);

    auto& captions = holder.AddBehaviour<app::CaptionController>();
    captions.captionCell = strip.handle();
    captions.captionText = words.handle();
    captions.captionsToggle = toggle.handle();
    if (const auto folder = FindGeneratedFolder(soundFolderVariable, "sounds")) {
        for (NarrationText& text : ReadNarrationTexts(*folder / narrationFileName)) {
            captions.captionClips.push_back(std::move(text.clip));
            captions.captionTexts.push_back(std::move(text.words));
        }
    }
    if (captions.captionClips.empty()) {
        scene.log().Write("Captions: no narration texts found in the sound folder; no captions are shown");
    }
    return captions;
}

}  // namespace content
