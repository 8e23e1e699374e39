// The narrator: once per page visit and weather state, after the page's slider help
// is closed, the character comes in, speaks the page's clip for the state and leaves.

#include "app/core/main_controller.h"
#include "app/sound/sound_controller.h"
#include "app/ui/explane_cell_config.h"

namespace app {

using engine::NextFrame;
using engine::Routine;

namespace {

bool SameRoutine(const engine::RoutineHandle& a, const engine::RoutineHandle& b) {
    return a.scheduler() == b.scheduler() && a.index() == b.index() && a.generation() == b.generation();
}

}  // namespace

void MainController::PlayCharacterCoroutine() {
    if (characterCoroutine) {
        StopRoutine(characterCoroutine);
        StopNarratorTalk();
        if (characterAnimator->CurrentStateName() != "CharacterDissappear") {
            // A "Start" or "End" not yet taken would send the reset character on again.
            characterAnimator->ResetTrigger("Start");
            characterAnimator->ResetTrigger("End");
            characterAnimator->SetTrigger("ForceReset");
        }
    }
    characterCoroutine = StartRoutine(PlayCharacterVoice(page, weather));
}

Routine MainController::PlayCharacterVoice(pageStatus talkPage, weatherStatus talkWeather) {
    co_await NextFrame();
    const std::size_t flag = static_cast<std::size_t>(talkPage) - 1 + 3 * static_cast<std::size_t>(talkWeather);
    const bool silent = talkPage == pageStatus::none ||
                        (talkPage == pageStatus::field && talkWeather == weatherStatus::sunny && sController->fieldOnlyDust) ||
                        ifPlayed[flag];
    if (!silent) {
        ifPlayed[flag] = true;
        while (!explaneCell) co_await NextFrame();
        // The popup's panel carries its config; it goes with the page, which ends this
        // sequence first.
        engine::Ref<ExplaneCellConfig> help = explaneCell->GetBehaviour<ExplaneCellConfig>()->handle();
        while (help->explaneCell->activeSelf()) co_await NextFrame();
        characterAnimator->SetTrigger("Start");
        while (characterAnimator->CurrentStateName() != "Stay") co_await NextFrame();
        sController->PlayStatusTalk(talkPage, talkWeather);
        narratorTalk_ = sController->playTalkCoroutine;
        while (sController->talkPlaying) co_await NextFrame();
        characterAnimator->SetTrigger("End");
    }
    StopNarratorTalk();
    characterCoroutine = {};
    co_await NextFrame();
}

bool MainController::NarratorTalking() const {
    return narratorTalk_.scheduler() != nullptr && sController->talkPlaying &&
           SameRoutine(sController->playTalkCoroutine, narratorTalk_);
}

void MainController::StopNarratorTalk() {
    // Only the narrator's own clip: a paper narration that the close button started in
    // the meantime plays on.
    if (NarratorTalking()) sController->StopStatusTalk();
    narratorTalk_ = {};
}

}  // namespace app
