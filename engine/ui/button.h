#pragma once
// A UI button: a click on it, while it is interactable, invokes `onClick`.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public BehaviourOf<Button, Selectable>, public IPointerClick {
public:
    UIEvent onClick;

    static void Reflect(TypeBuilder<Button>& t);

    void OnPointerClick(const PointerEventData& e) override;
    // Invokes the click as a touch would, if the button is interactable (for scene data
    // and the scenario runner).
    void Press();
};

}  // namespace engine
