#include "app/sound/sound_controller.h"

namespace app {

void SoundController::Reflect(engine::TypeBuilder<SoundController>& t) {
    t.Op("PlayScan", &SoundController::PlayScan);
    t.Op("PlayClick", &SoundController::PlayClick);
    t.Op("PlayPageTalk", &SoundController::PlayPageTalk);
    t.Op("StopPageTalk", &SoundController::StopPageTalk);
    t.Op("StopStatusTalk", &SoundController::StopStatusTalk);
}

void SoundController::PlayScan() {}
void SoundController::PlayClick() {}
void SoundController::PlayPageTalk(int) {}
void SoundController::StopPageTalk() {}
void SoundController::StopStatusTalk() {}

}  // namespace app
