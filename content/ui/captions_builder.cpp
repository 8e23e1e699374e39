/*
 * Builds one caption strip, three empty slots that mark where it can lie, and the toggle, then
 * hands them all to a CaptionController as handles. The toggle hangs under the how-to cell, not
 * under the captions canvas, so the menus must be built first. The preview screen is found by name
 * and may be absent. The narration's clips and words are loaded last, and without them the objects
 * still exist.
 */
#include "content/ui/captions_builder.h"

#include "content/ui/generated_folder.h"
#include "engine/ui/canvas.h"
#include "content/ui/labels.h"
#include "content/ui/narration_texts.h"

namespace content {

namespace {

constexpr engine::Color inkStrip{0.12f, 0.16f, 0.2f, 0.7f};
constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color toggleFace{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

app::CaptionController& BuildCaptions(engine::Scene& scene, const app::UIController& menus) {
    engine::GameObject& holder = scene.CreateObject("Captions");
    // Stays below the capture flash, whose canvas has order 100.
    holder.AddBehaviour<engine::Canvas>().sortingOrder = 2;
    holder.SetLayer(scene.layers().NameToLayer("UI"));
    // Between the lower buttons (up to 180 units) and the slider (from 510), three lines.
    engine::GameObject& scanSlot =
        UIObject(scene, holder, "CaptionScanSlot", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 300.0f}, {-64.0f, 190.0f}});
    // Above the menus' titles, left of the close button of the preview book.
    engine::GameObject& menuSlot =
        UIObject(scene, holder, "CaptionMenuSlot", {{0.0f, 1.0f}, {1.0f, 1.0f}, {-86.0f, -115.0f}, {-236.0f, 190.0f}});
    // Under the preview screen's picture, above its toggle and Skip button.
    engine::GameObject& previewSlot =
        UIObject(scene, holder, "CaptionPreviewSlot", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 315.0f}, {-120.0f, 190.0f}});
    // The strip starts in the scan slot, centred at 300 and 190 high, so it spans 205 to 395. The
    // menu slot's offset of -86 and width of -236 leave 32 units free on the left and 204 on the
    // right.
    engine::GameObject& strip = ImageObject(scene, scanSlot, "CaptionCell", fullScreen, inkStrip, false).object();
    engine::Text& words =
        Label(scene, strip, "CaptionText", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-48.0f, -24.0f}}, "", 46, white);

    engine::Toggle& toggle =
        ToggleObject(scene, *menus.howtoCell, "tog_Captions", Centred(0.0f, -640.0f, 760.0f, 130.0f), toggleFace);
    Label(scene, toggle.object(), "Label", {{0.0f, 0.0f}, {1.0f, 1.0f}, {50.0f, 0.0f}, {-100.0f, 0.0f}},
          "Captions: the spoken words", 46);
    // Captions start switched on. The quiet setter is enough, as the controller that receives this
    // toggle is only added below.
    toggle.SetIsOnWithoutNotify(true);

    auto& captions = holder.AddBehaviour<app::CaptionController>();
    captions.captionCell = strip.handle();
    captions.captionText = words.handle();
    captions.scanSlot = scanSlot.handle();
    captions.menuSlot = menuSlot.handle();
    captions.menuCells = {menus.mainCell, menus.howtoCell, menus.previewCell, menus.bookPrevCell};
    captions.previewSlot = previewSlot.handle();
    // If the preview screen has not been created by now, the handle keeps its default.
    if (engine::GameObject* preview = scene.FindObject("PreviewScreen")) captions.previewScreen = preview->handle();
    captions.captionsToggle = toggle.handle();
    if (const auto folder = FindGeneratedFolder(soundFolderVariable, "sounds")) {
        // The two lists run in step: entry i of captionTexts holds the words for entry i of
        // captionClips, so both must grow together.
        for (NarrationText& text : ReadNarrationTexts(*folder / narrationFileName)) {
            captions.captionClips.push_back(std::move(text.clip));
            captions.captionTexts.push_back(std::move(text.words));
        }
    }
    if (captions.captionClips.empty()) {
        scene.log().Write("captions: no narration texts found in the sound folder; no captions are shown");
    }
    return captions;
}

}  // namespace content
