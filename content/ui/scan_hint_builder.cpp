#include "content/ui/scan_hint_builder.h"

#include "app/ui/fade_n_destroy.h"
#include "app/ui/scan_hint.h"
#include "content/ui/labels.h"
#include "content/ui/theme.h"

namespace content {

namespace {

// A caption strip like the scan guide's, below its words and above the bottom row of buttons.
constexpr RectSpec strip{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 330.0f}, {760.0f, 104.0f}};

}  // namespace

void BuildScanHint(engine::Scene& scene, engine::GameObject& scanCell, app::UIController& menu) {
    engine::GameObject& hint = UITemplate(scene, "ScanHint", strip);
    auto& image = hint.AddBehaviour<engine::Image>();
    image.color = theme::WithAlpha(theme::ink, 0.7f);
    image.sprite = theme::RoundedSprite(strip.size.x, strip.size.y, strip.size.y * 0.5f, false);
    image.raycastTarget = false;
    // The scan guide already says where to point the camera; this adds how to hold the page.
    Label(scene, hint, "HintText", fullScreen, "Hold the page flat and in good light", theme::bodySize, theme::white);
    hint.AddBehaviour<app::FadeNDestroy>();

    auto& spawner = scanCell.AddBehaviour<app::ScanHint>();
    spawner.hintPrefab = hint.handle();
    for (const engine::Ref<engine::Button>& button : {menu.scanBtn, menu.preScanBtn}) {
        button->onClick.AddPersistentCall(spawner.handle(), "ShowHint");
    }
}

}  // namespace content
