#include "app/ui/ui_controller.h"

#include "app/core/main_controller.h"
#include "app/sound/sound_controller.h"

namespace app {

void UIController::Reflect(engine::TypeBuilder<UIController>& t) {
    t.Field("scanBtn", &UIController::scanBtn);
    t.Field("mainCell", &UIController::mainCell);
    t.Field("scanCell", &UIController::scanCell);
    t.Field("bookPrevCell", &UIController::bookPrevCell);
    t.Field("bController", &UIController::bController);
    t.Field("controller", &UIController::controller);
    t.Field("sController", &UIController::sController);
    t.Op("CheckUIUnlock", &UIController::CheckUIUnlock);
    t.Op("CheckArrow", &UIController::CheckArrow);
}

void UIController::Awake() {
    if (auto* main = scene().FindFirst<MainController>()) controller = main->handle();
    if (auto* sound = scene().FindFirst<SoundController>()) sController = sound->handle();
    const engine::Ref<UIController> self = handle();
    scanBtn->onClick.AddListener([self] { self->ScanClicked(); });
}

engine::Ref<engine::GameObject> UIController::MainCell() {
    CheckUIUnlock();
    return mainCell;
}

void UIController::ScanClicked() {
    mainCell->SetActive(false);
    bookPrevCell->SetActive(false);
    controller->ARScanActivation(true);
    controller->CreateBaseExplane(scanCell);
    controller->isPagePressed = false;
    sController->StopPageTalk();
    sController->StopStatusTalk();
    sController->PlayClick();
}

void UIController::CheckUIUnlock() {}
void UIController::CheckArrow() {}

}  // namespace app
