/*
 * Flips a two-state control on clicks and routes clicks, setters and registry writes through Set,
 * which updates the graphic before it notifies.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_, &Toggle::IsOnWritten);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::Awake() {
    Selectable::Awake();
    committed_ = isOn_;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // Measured against committed_, since a registry write changes isOn_ before IsOnWritten runs.
    // Writing the current state again therefore raises no event.
    const bool changed = on != committed_;
    isOn_ = committed_ = on;
    ShowGraphic();
    if (notify && changed) onValueChanged.Invoke(on);
}

void Toggle::IsOnWritten() {
    const bool written = isOn_;
    isOn_ = committed_;
    Set(written, true);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
