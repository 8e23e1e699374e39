/*
 * Turns pointer events into state on the status slider: a press sets its holding flag, and a click
 * or the end of a drag goes through one shared release. Press and click also resume a paused
 * diorama.
 */
#include "app/ui/slider_drag_handler.h"

#include "app/core/main_controller.h"
#include "app/ui/change_status_slider.h"

namespace app {

void SliderDragHandler::Reflect(engine::TypeBuilder<SliderDragHandler>& t) {
    t.Field("sController", &SliderDragHandler::sController);
    t.Field("controller", &SliderDragHandler::controller);
}

void SliderDragHandler::Awake() {
    if (auto* main = scene().FindFirst<MainController>()) controller = main->handle();
}

void SliderDragHandler::OnPointerDown(const engine::PointerEventData&) {
    if (sController) sController->holdings = true;
    ResumeIfPaused();
}

void SliderDragHandler::OnPointerClick(const engine::PointerEventData&) {
    Release();
    ResumeIfPaused();
}

void SliderDragHandler::OnEndDrag(const engine::PointerEventData&) { Release(); }

void SliderDragHandler::Release() {
    if (!sController) return;
    // Runs while holdings is still set and before holdedOnce is, so the slider handles the release
    // in its held state.
    sController->SliderReleased();
    sController->holdings = false;
    sController->holdedOnce = true;
}

void SliderDragHandler::ResumeIfPaused() {
    if (controller->isPaused) controller->PauseProgress(true);
}

}  // namespace app
