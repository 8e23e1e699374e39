#pragma once
// Sits on the brochure preview's book: after every flip it starts the narration of the
// paper now shown, which replaces the narration of the previous one.

#include "engine/core/scene.h"
#include "engine/ui/book_view.h"

namespace app {

class SoundController;

class CheckWhichPage : public engine::BehaviourOf<CheckWhichPage> {
public:
    engine::Ref<engine::BookView> bController;
    engine::Ref<SoundController> sController;

    static void Reflect(engine::TypeBuilder<CheckWhichPage>& t);

    void Awake() override;

    void CheckPageForSound();
};

}  // namespace app
