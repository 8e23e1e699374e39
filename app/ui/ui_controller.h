#pragma once
// The start menu and its screens: the main menu, the how-to screen and the
// brochure preview book, with the buttons that start scanning or open a page.

#include "engine/core/scene.h"
#include "engine/ui/book_view.h"
#include "engine/ui/button.h"

namespace app {

class MainController;
class SoundController;

class UIController : public engine::BehaviourOf<UIController> {
public:
    engine::Ref<engine::Button> scanBtn;
    engine::Ref<engine::GameObject> mainCell;
    engine::Ref<engine::GameObject> scanCell;
    engine::Ref<engine::GameObject> bookPrevCell;
    engine::Ref<engine::BookView> bController;
    engine::Ref<MainController> controller;
    engine::Ref<SoundController> sController;

    static void Reflect(engine::TypeBuilder<UIController>& t);

    void Awake() override;

    // The main menu, with the page buttons made usable first.
    engine::Ref<engine::GameObject> MainCell();
    void CheckUIUnlock();
    void CheckArrow();

private:
    void ScanClicked();
};

}  // namespace app
