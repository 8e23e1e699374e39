#include "content/ui/preview_builder.h"

#include <array>
#include <string>

#include "app/ui/preview_controller.h"
#include "content/ui/generated_folder.h"
#include "content/ui/labels.h"
#include "content/ui/pictures.h"
#include "engine/render/png_codec.h"
#include "engine/ui/toggle.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color deepSky{0.122f, 0.373f, 0.545f, 1.0f};
constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color clear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Color leaf{0.365f, 0.733f, 0.388f, 1.0f};
constexpr Color paper{0.969f, 0.961f, 0.941f, 1.0f};

// One picture for each clip of the start-up narration, in order.
constexpr std::array<const char*, 3> pictureNames{"preview_1", "preview_2", "preview_3"};

// The pictures drawn at build time; without them (a build without cairo) plain skies
// stand in, and the log says so.
std::vector<std::shared_ptr<engine::Sprite>> PreviewPictures(engine::Scene& scene) {
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    const auto folder = FindGeneratedFolder(previewFolderVariable, "preview");
    for (const char* name : pictureNames) {
        std::string problem = "no generated preview folder (build the target preview_pictures)";
        if (folder) {
            // Read and decoded when first shown: most runs never reach the preview screen.
            engine::PngDecodeResult decoded =
                engine::LoadPngWhenUsed(*folder / (std::string(name) + ".png"), name, 64u << 20);
            if (decoded.texture) {
                pictures.push_back(engine::Sprite::FromTexture(decoded.texture));
                continue;
            }
            problem = decoded.error;
        }
        scene.log().Write(std::string("Preview screen: picture '") + name + "' not loaded (" + problem +
                          "); a plain sky stands in");
        pictures.push_back(Picture({name, {0.55f, 0.78f, 0.95f, 1.0f}, {0.36f, 0.73f, 0.39f, 1.0f}}));
    }
    return pictures;
}

// A row that toggles as a whole: the box with its check mark and the words beside it.
engine::Toggle& DontShowToggle(engine::Scene& scene, GameObject& parent) {
    engine::Image& row = ImageObject(scene, parent, "tog_DontShowAgain", {{0.0f, 0.0f}, {0.0f, 0.0f}, {330.0f, 130.0f},
                                                                          {560.0f, 110.0f}}, clear);
    auto& toggle = row.object().AddBehaviour<engine::Toggle>();
    toggle.targetGraphic = engine::Ref<engine::Graphic>(row.handle());
    engine::Image& box = ImageObject(scene, row.object(), "Box", {{0.0f, 0.5f}, {0.0f, 0.5f}, {50.0f, 0.0f}, {72.0f, 72.0f}},
                                     paper, false);
    engine::Image& check =
        ImageObject(scene, box.object(), "Checkmark", Centred(0.0f, 0.0f, 44.0f, 44.0f), leaf, false);
    toggle.graphic = engine::Ref<engine::Graphic>(check.handle());
    Label(scene, row.object(), "Label", {{0.0f, 0.0f}, {1.0f, 1.0f}, {60.0f, 0.0f}, {-120.0f, 0.0f}},
          "Don't show this again", 40, white)
        .alignment = engine::TextAnchor::middleLeft;
    return toggle;
}

}  // namespace

void BuildPreviewScreen(engine::Scene& scene, GameObject& uiCell) {
    GameObject& screen = ImageObject(scene, uiCell, "PreviewScreen", fullScreen, deepSky).object();
    // The picture area: a 3:4 card, the pictures' own shape, between the top edge and the
    // captions' slot over the controls.
    engine::Image& base = ImageObject(scene, screen, "BaseImg", Centred(0.0f, 110.0f, 960.0f, 1280.0f), white, false);
    DontShowToggle(scene, screen);
    LabelledButton(scene, screen, "btn_ClosePre", {{1.0f, 0.0f}, {1.0f, 0.0f}, {-190.0f, 130.0f}, {280.0f, 110.0f}},
                   "Skip", paper);
    auto& preview = screen.AddBehaviour<app::PreviewController>();
    preview.baseImg = base.handle();
    preview.showingImgs = PreviewPictures(scene);
}

}  // namespace content
