#pragma once
// Base of the UI controls (button, slider, toggle): the interactable flag and the
// colour tint of the control's target graphic by state (normal, pressed, disabled).
// A control that is not interactable still takes the touches that land on it (so they
// do not fall through to what lies beneath), but does not act on them.

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Selectable : public BehaviourOf<Selectable>, public IPointerDown, public IPointerUp {
public:
    Ref<Graphic> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Reflect(TypeBuilder<Selectable>& t);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable and enabled on an active object: the control acts on touches.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    bool pressed() const { return pressed_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
