#pragma once
// A UI toggle: a click, while it is interactable, flips `isOn`; its check graphic is
// shown only while on, and every change invokes `onValueChanged`.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public BehaviourOf<Toggle, Selectable>, public IPointerClick {
public:
    Ref<Graphic> graphic;
    UIValueEvent<bool> onValueChanged;

    static void Reflect(TypeBuilder<Toggle>& t);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
    void IsOnWritten();
    void ShowGraphic();

    bool isOn_ = false;
    bool committed_ = false;  // the state before a write through the registry
};

}  // namespace engine
