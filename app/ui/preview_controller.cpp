/*
 * Follows the sound controller through the start-up narration: startPhase chooses the picture, and
 * the end of startPlaying closes the screen. Awake either removes the screen at once or starts the
 * audio and records the colours to fade from. Update starts a SwapImage cross-fade at each phase
 * change. Ended, reached from the close button or from Update, saves the user's choice, stops the
 * audio and starts FadeScreen, which finally destroys the object.
 */
#include "app/ui/preview_controller.h"

#include <algorithm>

#include "app/sound/sound_controller.h"
#include "engine/platform/settings_service.h"
#include "engine/ui/ui_rect.h"

namespace app {

using engine::Color;
using engine::Image;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;

namespace {

constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color clearWhite{1.0f, 1.0f, 1.0f, 0.0f};

Color LerpClamped(const Color& from, const Color& to, float t) { return engine::Lerp(from, to, std::clamp(t, 0.0f, 1.0f)); }

}  // namespace

void PreviewController::Reflect(engine::TypeBuilder<PreviewController>& t) {
    t.Field("baseImg", &PreviewController::baseImg);
    t.Field("showingImgs", &PreviewController::showingImgs);
    t.Field("sController", &PreviewController::sController);
    t.Field("imgs", &PreviewController::imgs);
    t.Field("txts", &PreviewController::txts);
    t.Field("imgsColor", &PreviewController::imgsColor);
    t.Field("txtsColor", &PreviewController::txtsColor);
    t.Field("closeBtn", &PreviewController::closeBtn);
    t.Field("appearanceTog", &PreviewController::appearanceTog);
    t.ReadOnly("swapTime", &PreviewController::swapTime);
    t.ReadOnly("fadeTime", &PreviewController::fadeTime);
    t.Field("lastPhase", &PreviewController::lastPhase);
    t.Op("Ended", &PreviewController::Ended);
}

void PreviewController::Awake() {
    if (scene().Service<engine::SettingsService>().store().GetInt("SkipPreview") == 1) {
        // On this path sController is never set, and Update uses it unchecked, so the behaviour
        // must be disabled as well as destroyed.
        scene().Destroy(object());
        // Nothing else of the screen runs: it is gone at the end of this frame.
        SetEnabled(false);
        return;
    }
    sController = scene().FindFirst<SoundController>()->handle();
    sController->PlayPreviewAudio();
    baseImg->preserveAspect = true;
    // Images and colours are stored index for index, as are the texts below; FadeScreen relies on
    // that pairing. Copies made later by SwapImage are not in the list and fade by themselves.
    for (Image* image : object().GetBehavioursInChildren<Image>()) {
        imgs.push_back(image->handle());
        imgsColor.push_back(image->color);
    }
    for (engine::Text* text : object().GetBehavioursInChildren<engine::Text>()) {
        txts.push_back(text->handle());
        txtsColor.push_back(text->color);
    }
    for (engine::Button* button : object().GetBehavioursInChildren<engine::Button>()) {
        if (button->object().name() == "btn_ClosePre") closeBtn = button->handle();
    }
    for (engine::Toggle* toggle : object().GetBehavioursInChildren<engine::Toggle>()) {
        if (toggle->object().name() == "tog_DontShowAgain") appearanceTog = toggle->handle();
    }
    if (closeBtn) {
        const Ref<PreviewController> self = handle();
        closeBtn->onClick.AddListener([self] { self->Ended(); });
    }
}

void PreviewController::Update() {
    // Runs on every frame once the narration has stopped, including those of the fade; the ended_
    // flag makes the repeated calls harmless.
    if (!sController->startPlaying) Ended();
    const int phase = sController->startPhase;
    // At -1 there is no picture to show yet, and lastPhase stays as it is.
    if (phase == -1) return;
    // lastPhase is updated after the start, because SwapImage reads it as the phase of the
    // outgoing picture.
    if (lastPhase != phase) StartRoutine(SwapImage());
    lastPhase = phase;
}

void PreviewController::Ended() {
    if (ended_) return;
    ended_ = true;
    // Written only when the toggle is on; otherwise the stored value is left untouched.
    if (appearanceTog->isOn()) scene().Service<engine::SettingsService>().store().SetInt("SkipPreview", 1);
    sController->StopPreviewAudio();
    StartRoutine(FadeScreen());
}

std::shared_ptr<engine::Sprite> PreviewController::PictureOf(int phase) const {
    // Negative phases are rejected before the cast, which would turn -1 into a huge index and
    // select the last picture.
    if (showingImgs.empty() || phase < 0) return nullptr;
    // Phases past the end keep the last picture: with three pictures, phase 5 gives min(5, 2) = 2.
    return showingImgs[std::min(static_cast<std::size_t>(phase), showingImgs.size() - 1)];
}

// Cross-fades by putting the old picture on a temporary copy of the base image, while the base
// itself takes the new one and fades in.
Routine PreviewController::SwapImage() {
    engine::GameObject& base = baseImg->object();
    engine::GameObject& swapCell = scene().CreateObject("swapCell", base.parent());
    swapCell.SetLayer(base.layer());
    swapCell.SetSiblingIndex(base.siblingIndex());
    // The whole rectangle is copied so that both pictures overlap exactly. Anchors go first, as
    // the offsets are measured from them.
    const auto& from = *base.GetBehaviour<engine::UIRect>();
    auto& rect = swapCell.AddBehaviour<engine::UIRect>();
    swapCell.transform().SetLocalPosition(base.transform().localPosition());
    rect.SetAnchors(from.anchorMin(), from.anchorMax());
    rect.SetPivot(from.pivot());
    rect.SetOffsetMin(from.offsetMin());
    rect.SetOffsetMax(from.offsetMax());
    auto& swapImage = swapCell.AddBehaviour<Image>();
    swapImage.preserveAspect = true;
    // The temporary copy must not catch touches meant for the controls.
    swapImage.raycastTarget = false;
    // The first swap has no outgoing picture, so the copy stays without a sprite.
    if (lastPhase != -1) swapImage.sprite = PictureOf(lastPhase);
    baseImg->sprite = PictureOf(sController->startPhase);
    baseImg->color = clearWhite;
    swapImage.color = white;
    const Ref<Image> fading = swapImage.handle();
    for (float elapsed = 0.0f; elapsed < swapTime;) {
        elapsed += scene().time().deltaTime;
        baseImg->color = LerpClamped(clearWhite, white, elapsed / swapTime);
        fading->color = LerpClamped(white, clearWhite, elapsed / swapTime);
        co_await NextFrame();
    }
    baseImg->color = white;
    scene().Destroy(fading->object());
}

Routine PreviewController::FadeScreen() {
    for (float elapsed = 0.0f; elapsed < fadeTime;) {
        elapsed += scene().time().deltaTime;
        const float f = elapsed / fadeTime;
        for (std::size_t i = 0; i < imgs.size(); ++i) {
            // Blends from the recorded colour, not the current one, so the fade is linear and a
            // partly transparent image starts from its own alpha.
            if (imgs[i]) imgs[i]->color = LerpClamped(imgsColor[i], {imgsColor[i].r, imgsColor[i].g, imgsColor[i].b, 0.0f}, f);
        }
        for (std::size_t i = 0; i < txts.size(); ++i) {
            if (txts[i]) txts[i]->color = LerpClamped(txtsColor[i], {txtsColor[i].r, txtsColor[i].g, txtsColor[i].b, 0.0f}, f);
        }
        co_await NextFrame();
    }
    // Sets the end state exactly, even if the loop above did not run because fadeTime was zero.
    for (std::size_t i = 0; i < imgs.size(); ++i) {
        if (imgs[i]) imgs[i]->color.a = 0.0f;
    }
    for (std::size_t i = 0; i < txts.size(); ++i) {
        if (txts[i]) txts[i]->color.a = 0.0f;
    }
    scene().Destroy(object());
}

}  // namespace app
