#pragma once
// The start menu and its screens: the main menu, the how-to screen and the
// brochure preview book, with the buttons that start scanning or open a page.

#include "engine/core/scene.h"

namespace app {

class UIController : public engine::BehaviourOf<UIController> {
public:
    engine::Ref<engine::GameObject> mainCell;
    engine::Ref<engine::GameObject> scanCell;
    engine::Ref<engine::GameObject> bookPrevCell;

    static void Reflect(engine::TypeBuilder<UIController>& t);

    // The main menu, with the page buttons made usable first.
    engine::Ref<engine::GameObject> MainCell();
    void CheckUIUnlock();
    void CheckArrow();
};

}  // namespace app
