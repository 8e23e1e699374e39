/*
 * Each LateUpdate turns the state of the narration player into a strip that is shown, moved or
 * hidden. Awake finds the sound controller and loads the saved switch; after that WordsOf supplies
 * the text and CurrentSlot the place. Only the switch is kept between frames, so a toggle change,
 * a new clip or an opened menu takes effect at the next LateUpdate.
 */
#include "app/ui/caption_controller.h"

#include "app/sound/sound_controller.h"
#include "engine/platform/settings_service.h"

namespace app {

namespace {

constexpr const char* captionsKey = "Captions";

}  // namespace

void CaptionController::Reflect(engine::TypeBuilder<CaptionController>& t) {
    t.Field("captionCell", &CaptionController::captionCell);
    t.Field("captionText", &CaptionController::captionText);
    t.Field("scanSlot", &CaptionController::scanSlot);
    t.Field("menuSlot", &CaptionController::menuSlot);
    t.Field("menuCells", &CaptionController::menuCells);
    t.Field("previewSlot", &CaptionController::previewSlot);
    t.Field("previewScreen", &CaptionController::previewScreen);
    t.Field("captionsToggle", &CaptionController::captionsToggle);
    t.Field("captionClips", &CaptionController::captionClips);
    t.Field("captionTexts", &CaptionController::captionTexts);
    t.ReadOnly("captionsOn", &CaptionController::captionsOn);
    t.ReadOnly("sController", &CaptionController::sController);
}

void CaptionController::Awake() {
    if (auto* sound = scene().FindFirst<SoundController>()) sController = sound->handle();
    const engine::SettingsStore& store = scene().Service<engine::SettingsService>().store();
    // HasKey is asked first because a stored 0 and a missing key must give different answers: the
    // 0 turns captions off, the missing key leaves them on.
    captionsOn = !store.HasKey(captionsKey) || store.GetInt(captionsKey) != 0;
    if (captionsToggle) {
        // Set silently and before the listener is added, so showing the loaded state does not
        // write it back to the store.
        captionsToggle->SetIsOnWithoutNotify(captionsOn);
        const engine::Ref<CaptionController> self = handle();
        captionsToggle->onValueChanged.AddListener([self](bool on) { self->SetCaptions(on); });
    }
    captionCell->SetActive(false);
}

void CaptionController::SetCaptions(bool on) {
    captionsOn = on;
    scene().Service<engine::SettingsService>().store().SetInt(captionsKey, on ? 1 : 0);
}

void CaptionController::LateUpdate() {
    const engine::AudioPlayer& talk = *sController->talkPlayer;
    // A clip held by the pause counts as playing: its words stay with it.
    const bool sounding = talk.clip && (talk.isPlaying() || sController->talkPaused);
    // Null covers three cases that all hide the strip: captions off, nothing sounding, or a clip
    // without an entry.
    const std::string* words = captionsOn && sounding ? WordsOf(talk.clip->name()) : nullptr;
    if (words != nullptr) {
        captionText->text = *words;
        engine::GameObject& slot = CurrentSlot();
        // The move comes before the activation below, so a strip that reappears does not show in
        // its old slot first.
        if (captionCell->parent() != &slot) captionCell->SetParent(&slot, false);
    }
    if (captionCell->activeSelf() != (words != nullptr)) captionCell->SetActive(words != nullptr);
}

bool CaptionController::MenuShown() const {
    for (const engine::Ref<engine::GameObject>& cell : menuCells) {
        if (cell && cell->activeInHierarchy()) return true;
    }
    return false;
}

engine::GameObject& CaptionController::CurrentSlot() const {
    // The preview screen wins over an open menu. If either of its two references is empty, the
    // choice falls to the menu and scan slots, which must both be set.
    if (previewSlot && previewScreen && previewScreen->activeInHierarchy()) return *previewSlot;
    return MenuShown() ? *menuSlot : *scanSlot;
}

const std::string* CaptionController::WordsOf(const std::string& clip) const {
    // Stops at the end of the shorter list: with three clips and two texts, the third clip has no
    // caption. For a duplicate clip name the first entry wins.
    for (std::size_t i = 0; i < captionClips.size() && i < captionTexts.size(); ++i) {
        if (captionClips[i] == clip) return &captionTexts[i];
    }
    return nullptr;
}

}  // namespace app
