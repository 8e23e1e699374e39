/*
 * Works through queued keys once per frame and acts on the controls a click could reach at that
 * moment. Reachability comes from the event system's click check and is worked out afresh for each
 * key, so a key that opens a screen changes what the next one finds. The focus is a handle that
 * outlasts a covered or disabled control; VisibleFocus decides whether it counts now. Buttons and
 * toggles are operated directly, sliders through a simulated drag.
 */
#include "engine/ui/keyboard_navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Controls whose centres lie within this many pixels of height count as one row.
constexpr float rowTolerance = 24.0f;
// An arrow key moves a slider by this share of its range.
constexpr float sliderStep = 0.05f;

}  // namespace

KeyboardNavigation::KeyboardNavigation(Scene& scene) : scene_(scene) {
    scene_.OnPhase(FramePhase::input, [this] { Deliver(); });
}

void KeyboardNavigation::Deliver() {
    std::vector<NavigationKey> keys;
    // Swapped out first, so a key fed by a listener during handling waits for the next delivery
    // and the list being walked does not change.
    keys.swap(pending_);
    for (NavigationKey key : keys) Handle(key);
}

bool KeyboardNavigation::IsReachable(const Selectable& control) const {
    if (!control.IsInteractable()) return false;
    const EventSystem* events = scene_.FindService<EventSystem>();
    // Without an event system nothing counts as reachable.
    return events != nullptr && events->CheckClickable(control.object()).clickable;
}

std::vector<Selectable*> KeyboardNavigation::Reachable() const {
    std::vector<Selectable*> controls;
    for (const auto& root : scene_.roots()) {
        root->Visit(false, [&](const GameObject& o) {
            for (const auto& b : o.behaviours()) {
                auto* s = dynamic_cast<Selectable*>(b.get());
                if (s == nullptr || !IsReachable(*s)) continue;
                // Skipped names are left out here, so the cancel key cannot find them either.
                if (std::find(skippedNames.begin(), skippedNames.end(), o.name()) == skippedNames.end()) {
                    controls.push_back(s);
                }
            }
            return true;
        });
    }
    std::stable_sort(controls.begin(), controls.end(), [](const Selectable* a, const Selectable* b) {
        const Vec2 ca = UIRect::ScreenRectOf(a->object()).center();
        const Vec2 cb = UIRect::ScreenRectOf(b->object()).center();
        // Screen y grows upwards, so the larger y comes first. Centres (300, 500) and (100, 490)
        // differ by 10 in height, count as one row, and the one at x = 100 leads.
        if (std::abs(ca.y - cb.y) > rowTolerance) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return controls;
}

Selectable* KeyboardNavigation::VisibleFocus() const {
    Selectable* focused = focused_.Get();
    return focused != nullptr && IsReachable(*focused) ? focused : nullptr;
}

void KeyboardNavigation::Handle(NavigationKey key) {
    switch (key) {
        case NavigationKey::next:
        case NavigationKey::previous: {
            const std::vector<Selectable*> controls = Reachable();
            if (controls.empty()) return;
            // With no visible focus this searches for nullptr, which the list never holds, so next
            // starts at the first control and previous at the last.
            const auto at = std::find(controls.begin(), controls.end(), VisibleFocus());
            const auto count = static_cast<std::ptrdiff_t>(controls.size());
            std::ptrdiff_t index = 0;
            if (at != controls.end()) {
                // Stepping back is adding count - 1, which avoids a negative remainder: from 0 of
                // 4, (0 + 3) % 4 is 3.
                const std::ptrdiff_t step = key == NavigationKey::next ? 1 : count - 1;
                index = (std::distance(controls.begin(), at) + step) % count;
            } else if (key == NavigationKey::previous) {
                index = count - 1;
            }
            focused_ = controls[static_cast<std::size_t>(index)]->handle();
            return;
        }
        case NavigationKey::press: {
            Selectable* focused = VisibleFocus();
            if (auto* button = dynamic_cast<Button*>(focused)) {
                button->Press();
            } else if (auto* toggle = dynamic_cast<Toggle*>(focused)) {
                toggle->SetIsOn(!toggle->isOn());
            }
            return;
        }
        case NavigationKey::up:
        case NavigationKey::down:
        case NavigationKey::left:
        case NavigationKey::right:
        case NavigationKey::home:
        case NavigationKey::end: {
            if (auto* slider = dynamic_cast<Slider*>(VisibleFocus())) MoveSlider(*slider, key);
            return;
        }
        case NavigationKey::cancel: {
            const std::vector<Selectable*> controls = Reachable();
            // Names form the outer loop, so their order in cancelNames outranks position on
            // screen; only one button is pressed.
            for (const std::string& name : cancelNames) {
                for (Selectable* control : controls) {
                    auto* button = dynamic_cast<Button*>(control);
                    if (button == nullptr || control->object().name() != name) continue;
                    button->Press();
                    return;
                }
            }
            return;
        }
    }
}

void KeyboardNavigation::MoveSlider(Slider& slider, NavigationKey key) {
    EventSystem* events = scene_.FindService<EventSystem>();
    if (events == nullptr) return;
    const float v = slider.value();
    float target = v;
    if (key == NavigationKey::home) {
        target = slider.minValue();
    } else if (key == NavigationKey::end) {
        target = slider.maxValue();
    } else {
        // Up and right point along the screen's axes; whichever way the slider runs, the
        // handle goes the way the arrow points.
        const bool forward = key == NavigationKey::up || key == NavigationKey::right;
        const float range = slider.maxValue() - slider.minValue();
        // A whole-number slider moves by at least 1: a range of 5 gives 0.25, rounded to 0 and
        // raised to 1, while a range of 100 gives 5.
        const float step = slider.wholeNumbers() ? std::max(1.0f, std::round(range * sliderStep)) : range * sliderStep;
        // Points from the minimum's position to the maximum's. For a slider running right to left
        // it is negative, say (-200, 0), so the right arrow lowers the value and the handle still
        // moves right.
        const Vec2 gain = slider.ScreenPointForValue(slider.maxValue()) - slider.ScreenPointForValue(slider.minValue());
        const bool raises = (gain.x + gain.y > 0.0f) == forward;
        target = std::clamp(raises ? v + step : v - step, slider.minValue(), slider.maxValue());
    }
    // At the end of the range no drag is made, so listeners hear nothing.
    if (target == v) return;
    events->DragControl(slider.object(), slider.handleCenter(), slider.ScreenPointForValue(target));
}

}  // namespace engine
