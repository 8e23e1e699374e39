/*
 * Hooks the book's flip event so that a flip hands the current paper to the sound controller.
 */
#include "app/ui/check_which_page.h"

#include "app/sound/sound_controller.h"

namespace app {

void CheckWhichPage::Reflect(engine::TypeBuilder<CheckWhichPage>& t) {
    t.Field("bController", &CheckWhichPage::bController);
    t.Field("sController", &CheckWhichPage::sController);
    t.Op("CheckPageForSound", &CheckWhichPage::CheckPageForSound);
}

void CheckWhichPage::Awake() {
    bController = object().Require<engine::BookView>().handle();
    // The BookView must sit on this same object. The sound controller is looked up just once, so
    // it has to be in the scene by now.
    if (auto* sound = scene().FindFirst<SoundController>()) sController = sound->handle();
    const engine::Ref<CheckWhichPage> self = handle();
    bController->onFlip.AddListener([self] { self->CheckPageForSound(); });
}

void CheckWhichPage::CheckPageForSound() { sController->PlayPageTalk(bController->currentPaper()); }

}  // namespace app
