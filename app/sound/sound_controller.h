#pragma once
// The app's single sound service: effect sounds (scan, click) and the narration
// of the start-up sequence, of each brochure paper and of each page and state.

#include "engine/core/scene.h"

namespace app {

class SoundController : public engine::BehaviourOf<SoundController> {
public:
    static void Reflect(engine::TypeBuilder<SoundController>& t);

    void PlayScan();
    void PlayClick();
    void PlayPageTalk(int paper);
    void StopPageTalk();
    void StopStatusTalk();
};

}  // namespace app
