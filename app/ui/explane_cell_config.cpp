/*
 * Awake settles the mode, fills the pictures, applies the stored choice, wires the buttons and
 * moves the panel into the main UI. From then on clicks drive it: Hide and DontShowAgain close the
 * panel, and ShowOnDemand reopens it in the larger layout. For a slider help, valueLock carries
 * the slider value from the moment of opening to LateUpdate, which writes it back while the panel
 * is active.
 */
#include "app/ui/explane_cell_config.h"

#include <string_view>

#include "app/core/main_controller.h"
#include "app/sound/sound_controller.h"
#include "app/ui/change_status_slider.h"
#include "engine/platform/settings_service.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace app {

using engine::GameObject;
using engine::Ref;

namespace {

// Each mode has its own key, so dismissing one help leaves the others alone. Mode 0 and unlisted
// values share the default key.
std::string_view KeyOf(int mod) {
    switch (mod) {
        case 1: return "airportExp";
        case 2: return "parkExp";
        case 3: return "fieldExp";
        default: return "basicExp";
    }
}

// The picture area of the on-demand layout: the automatic layout's 1000 x 662.5, 1.2 times.
constexpr engine::Vec2 onDemandSize{1200.0f, 795.0f};

}  // namespace

void ExplaneCellConfig::Reflect(engine::TypeBuilder<ExplaneCellConfig>& t) {
    t.Field("explaneCell", &ExplaneCellConfig::explaneCell);
    t.Field("baseWhiteCell", &ExplaneCellConfig::baseWhiteCell);
    t.Field("imageResizeCell", &ExplaneCellConfig::imageResizeCell);
    t.Field("secondWhiteCell", &ExplaneCellConfig::secondWhiteCell);
    t.Field("imgCell", &ExplaneCellConfig::imgCell);
    t.Field("basic", &ExplaneCellConfig::basic);
    t.Field("airport", &ExplaneCellConfig::airport);
    t.Field("park1", &ExplaneCellConfig::park1);
    t.Field("park2", &ExplaneCellConfig::park2);
    t.Field("field", &ExplaneCellConfig::field);
    t.Field("confirmBtn", &ExplaneCellConfig::confirmBtn);
    t.Field("dontShowBtn", &ExplaneCellConfig::dontShowBtn);
    t.Field("closeBtn", &ExplaneCellConfig::closeBtn);
    t.Field("openButton", &ExplaneCellConfig::openButton);
    t.Field("deactivateImmadiate", &ExplaneCellConfig::deactivateImmadiate);
    t.Field("sController", &ExplaneCellConfig::sController);
    t.Field("scriptParent", &ExplaneCellConfig::scriptParent);
    t.Field("valueLock", &ExplaneCellConfig::valueLock);
    t.Field("mod", &ExplaneCellConfig::mod);
    t.Op("DontShowAgain", &ExplaneCellConfig::DontShowAgain);
}

void ExplaneCellConfig::Awake() {
    if (auto* sound = scene().FindFirst<SoundController>()) sController = sound->handle();
    MainController& main = scene().RequireFirst<MainController>();
    GameObject& uiCell = *main.uiCell;
    // This search has to run before the panel is moved under the main UI, where the slider is no
    // longer among its parents. A slider found here sets the mode to 1, whatever the scene data
    // said.
    if (auto* statusSlider = object().GetBehaviourInParent<ChangeStatusSlider>(true)) {
        mod = 1;
        scriptParent = statusSlider->handle();
        valueLock = statusSlider->slider->value();
        main.explaneCell = explaneCell;
    }
    SetPictures();
    // Only a stored 1 hides the panel. Awake goes on regardless, because the show-help button must
    // still be wired and moved out to bring the panel back later.
    if (scene().Service<engine::SettingsService>().store().GetInt(KeyOf(mod)) == 1) explaneCell->SetActive(false);
    WireButtons(uiCell);
    // Drawn above everything else of the main UI.
    explaneCell->SetParent(&uiCell, false);
    // Comes after WireButtons, which makes the show-help button the last sibling; the panel then
    // passes it and covers it.
    explaneCell->SetAsLastSibling();
    if (secondWhiteCell) secondWhiteCell->SetActive(false);
    if (closeBtn) closeBtn->SetActive(false);
}

void ExplaneCellConfig::SetPictures() {
    auto show = [this](std::size_t slot, const std::shared_ptr<engine::Sprite>& sprite) {
        imgCell[slot]->sprite = sprite;
        imgCell[slot]->color = {1.0f, 1.0f, 1.0f, 1.0f};
    };
    // Every slot starts empty and transparent, so the ones a mode does not fill stay invisible.
    // Mode 2, for example, fills slots 1 and 2 and leaves slot 0 clear.
    for (const Ref<engine::Image>& image : imgCell) {
        image->sprite = nullptr;
        image->color = {1.0f, 1.0f, 1.0f, 0.0f};
    }
    switch (mod) {
        case 0:
            if (baseWhiteCell) baseWhiteCell->SetActive(false);
            if (secondWhiteCell) secondWhiteCell->SetActive(false);
            show(0, basic);
            break;
        case 1: show(0, airport); break;
        case 2:
            show(1, park1);
            show(2, park2);
            break;
        case 3: show(0, field); break;
        default: break;
    }
}

void ExplaneCellConfig::WireButtons(GameObject& uiCell) {
    const Ref<ExplaneCellConfig> self = handle();
    // Inactive children are included because the panel may already have been switched off by the
    // stored choice. Buttons are matched by object name, so renaming one in the scene leaves it
    // without its action.
    for (engine::Button* button : explaneCell->GetBehavioursInChildren<engine::Button>(true)) {
        const std::string& name = button->object().name();
        if (name == "btn_Confirm" || name == "btn_Close") {
            (name == "btn_Confirm" ? confirmBtn : closeBtn) = button->object().handle();
            button->onClick.AddListener([self] {
                self->Hide();
                self->sController->PlayClick();
            });
        } else if (name == "btn_DontShow") {
            dontShowBtn = button->object().handle();
            button->onClick.AddListener([self] { self->DontShowAgain(); });
        } else if (name == "btn_ShowHelp") {
            openButton = button->object().handle();
            button->onClick.AddListener([self] { self->ShowOnDemand(); });
        }
    }
    // Outside the panel, so it stays on screen while the panel is hidden.
    if (openButton) {
        openButton->SetParent(&uiCell, false);
        openButton->SetAsLastSibling();
    }
}

void ExplaneCellConfig::Start() {
    // Checked here and not in Awake, since the flag is set after creation, when Awake may already
    // have run.
    if (deactivateImmadiate) Hide();
}

void ExplaneCellConfig::LateUpdate() {
    // After every per-frame step: neither the drift nor a drag moves a slider whose help is open.
    if (scriptParent && explaneCell->activeSelf()) scriptParent->slider->SetValue(valueLock);
}

void ExplaneCellConfig::OnDestroy() {
    // The button was moved out of the panel, so it would outlive the popup if it were not
    // destroyed here.
    if (openButton) scene().Destroy(*openButton);
}

void ExplaneCellConfig::DontShowAgain() {
    sController->PlayClick();
    scene().Service<engine::SettingsService>().store().SetInt(KeyOf(mod), 1);
    Hide();
}

void ExplaneCellConfig::Hide() { explaneCell->SetActive(false); }

void ExplaneCellConfig::ShowOnDemand() {
    explaneCell->SetActive(true);
    if (dontShowBtn) dontShowBtn->SetActive(false);
    sController->PlayClick();
    // Taken afresh because the slider may have moved since Awake. If it stood at 1.0 then and is
    // at 0.6 now, the old lock would make LateUpdate throw it back to 1.0.
    if (scriptParent) valueLock = scriptParent->slider->value();
    if (confirmBtn) confirmBtn->SetActive(false);
    if (baseWhiteCell) baseWhiteCell->SetActive(false);
    if (secondWhiteCell) secondWhiteCell->SetActive(static_cast<bool>(scriptParent));
    if (closeBtn) closeBtn->SetActive(true);
    auto& area = imageResizeCell.Require<engine::UIRect>();
    // With both anchors on the centre point, the size delta below is the full size of the area and
    // no longer depends on its parent.
    area.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    area.SetAnchoredPosition({0.0f, 0.0f});
    area.SetSizeDelta(onDemandSize);
}

}  // namespace app
