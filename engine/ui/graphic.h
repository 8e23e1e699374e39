#pragma once
// Base of everything the UI draws (images, raw images, texts): a colour and whether
// it receives touches. It fills its object's UI rectangle; draw and hit order follow
// the hierarchy, later siblings on top (see ui_order.h). Controls tint their target
// graphic by state through `tint`, which multiplies the colour when drawn and leaves
// `color` itself to the app.

#include "engine/core/scene.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class Graphic : public BehaviourOf<Graphic> {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Receives touches: the event system finds it under a pointer, and it covers what lies beneath.
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& t);

    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // What is drawn: the colour times the control's tint.
    Color displayedColor() const;

    // The object's UI rectangle on screen.
    ScreenRect screenRect() const;
    // Drawn and able to take a touch: enabled, active in the hierarchy, a touch receiver.
    bool receivesTouches() const { return raycastTarget && isActiveAndEnabled(); }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
