#include "app/ui/ui_controller.h"

namespace app {

void UIController::Reflect(engine::TypeBuilder<UIController>& t) {
    t.Field("mainCell", &UIController::mainCell);
    t.Field("scanCell", &UIController::scanCell);
    t.Field("bookPrevCell", &UIController::bookPrevCell);
    t.Op("CheckUIUnlock", &UIController::CheckUIUnlock);
    t.Op("CheckArrow", &UIController::CheckArrow);
}

engine::Ref<engine::GameObject> UIController::MainCell() {
    CheckUIUnlock();
    return mainCell;
}

void UIController::CheckUIUnlock() {}
void UIController::CheckArrow() {}

}  // namespace app
