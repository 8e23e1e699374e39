#pragma once
// The control on the root of each page's slider template that moves the page's
// diorama between `sunny` and `dust`.

#include "engine/core/scene.h"

namespace app {

class MainController;

class ChangeStatusSlider : public engine::BehaviourOf<ChangeStatusSlider> {
public:
    engine::Ref<MainController> controller;

    static void Reflect(engine::TypeBuilder<ChangeStatusSlider>& t);
};

}  // namespace app
