/*
 * Keeps a control's tint in step with two flags, interactable and pressed: whatever changes either
 * one ends in ApplyTint, which pushes a single colour to the target graphic.
 */
#include "engine/ui/selectable.h"

namespace engine {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable_, &Selectable::ApplyTint);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
}

// The pressed state is left out, so a copy made in mid-press starts unpressed.
Selectable::Selectable(const Selectable& other)
    : BehaviourOf<Selectable>(other), IPointerDown(other), IPointerUp(other), targetGraphic(other.targetGraphic),
      normalColor(other.normalColor), pressedColor(other.pressedColor), disabledColor(other.disabledColor),
      interactable_(other.interactable_) {}

void Selectable::Awake() {
    // A control without a configured target tints the graphic on its own object.
    if (!targetGraphic) {
        if (Graphic* g = object().GetBehaviour<Graphic>()) targetGraphic = g->handle();
    }
}

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    // The press ends here, so the control cannot come back still pressed if no release arrives
    // meanwhile.
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Cleared without asking IsInteractable, or a control switched off during a press would stay
    // pressed.
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (g == nullptr) return;
    // Disabled wins over pressed; only the flag counts here, not whether the behaviour is enabled.
    if (!interactable_) {
        g->SetTint(disabledColor);
    } else {
        g->SetTint(pressed_ ? pressedColor : normalColor);
    }
}

}  // namespace engine
