#include "content/ui/scan_hint_builder.h"

#include "app/ui/fade_n_destroy.h"
#include "app/ui/scan_hint.h"
#include "content/ui/labels.h"

namespace content {

namespace {

// A caption strip: ink at 70 %, white words; above the bottom row of buttons.
constexpr engine::Color ink{0.118f, 0.165f, 0.2f, 0.7f};
constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr RectSpec strip{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 330.0f}, {1000.0f, 150.0f}};

}  // namespace

void BuildScanHint(engine::Scene& scene, engine::GameObject& scanCell, app::UIController& menu) {
    engine::GameObject& hint = UITemplate(scene, "ScanHint", strip);
    auto& image = hint.AddBehaviour<engine::Image>();
    image.color = ink;
    image.raycastTarget = false;
    Label(scene, hint, "HintText", fullScreen, "Point the camera at a page of the brochure", 40, white);
    hint.AddBehaviour<app::FadeNDestroy>();

    auto& spawner = scanCell.AddBehaviour<app::ScanHint>();
    spawner.hintPrefab = hint.handle();
    for (const engine::Ref<engine::Button>& button : {menu.scanBtn, menu.preScanBtn}) {
        button->onClick.AddPersistentCall(spawner.handle(), "ShowHint");
    }
}

}  // namespace content
