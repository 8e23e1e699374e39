/*
 * Sends pointer clicks and direct presses through one path, which checks interactability at that
 * moment.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick);
    t.Op("Press", &Button::Press);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
