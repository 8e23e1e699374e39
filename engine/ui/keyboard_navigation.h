#pragma once
// The keyboard's way through the UI, so the app can be used without a mouse: Tab and
// Shift-Tab move a focus between the controls a click could reach now (active,
// interactable, topmost under their centre: the controls of the top screen), in reading
// order; Enter or Space presses the focused button (or flips the focused toggle); Escape
// presses the first reachable button named in `cancelNames`, the way out of the top screen,
// and does nothing where none is reachable. On a focused slider the arrow keys move the
// handle a twentieth of the range the way they point (either arrow pair works on either
// slider), Home and End move it to the minimum and maximum, each by a drag from the handle,
// so the slider and its listeners hear what a mouse would make them hear. Keys are queued
// and handled in the frame's input phase, with the pointers.
//
//   auto& keys = scene.Service<KeyboardNavigation>();
//   keys.cancelNames = {"btn_Close", "btn_Home"};
//   keys.Feed(NavigationKey::next);    // Tab, from the front end

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine {

enum class NavigationKey { next, previous, press, cancel, up, down, left, right, home, end };

class KeyboardNavigation : public Service {
public:
    explicit KeyboardNavigation(Scene& scene);

    // Button names, most wanted first, that Escape looks for among the reachable controls.
    std::vector<std::string> cancelNames;
    // Names of controls Tab passes over although a click reaches them (hidden buttons).
    std::vector<std::string> skippedNames;
    // The colour of the ring drawn around the focused control.
    Color focusColor{0.365f, 0.733f, 0.388f, 1.0f};

    void Feed(NavigationKey key) { pending_.push_back(key); }

    // The focused control while a click could still reach it; nullptr otherwise (the focus
    // is kept, and shown again once the control is back within reach).
    Selectable* VisibleFocus() const;

    // The controls Tab goes through now, in reading order: top to bottom, then left to right.
    std::vector<Selectable*> Reachable() const;

private:
    void Deliver();
    void Handle(NavigationKey key);
    bool IsReachable(const Selectable& control) const;
    void MoveSlider(Slider& slider, NavigationKey key);

    Scene& scene_;
    std::vector<NavigationKey> pending_;
    Ref<Selectable> focused_;
};

}  // namespace engine
