/*
 * Sorts each SDL event one of two ways: pointer and wheel input is fed to the input system at
 * once, while quit, keys and window changes are collected in the caller's FrameEvents. Positions
 * pass through FromWindow or FromTouch, which rely on the sizes last given to SetSizes, so that
 * must be called before events are translated and again after a resize. The held mouse button and
 * the map of fingers persist between calls, so that a press, its moves and its release carry the
 * same pointer id.
 */
#include "runner/windowed/event_translator.h"

#include <algorithm>

namespace runner {

using engine::PointerEvent;
using engine::PointerPhase;
using engine::Vec2;

// Sizes are raised to at least 1 because FromWindow divides by the window's size, and a size of 0
// would spoil the scale.
void EventTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, int screenX) {
    screenX_ = static_cast<float>(screenX);
    windowSize_ = {static_cast<float>(std::max(windowWidth, 1)), static_cast<float>(std::max(windowHeight, 1))};
    drawableSize_ = {static_cast<float>(std::max(drawableWidth, 1)), static_cast<float>(std::max(drawableHeight, 1))};
}

// Scales points to pixels, shifts x to the app's screen and flips y. With a 400 x 800 window, an
// 800 x 1600 drawable and `screenX` 100, (100, 200) becomes (100, 1200). A point left of the app's
// screen gets a negative x; nothing is clamped.
Vec2 EventTranslator::FromWindow(float x, float y) const {
    const Vec2 scale = drawableSize_ / windowSize_;
    return {x * scale.x - screenX_, drawableSize_.y - y * scale.y};
}

// SDL gives touches as fractions of the window, so the window's size is not needed: in an 800 x
// 1600 drawable with `screenX` 100, (0.5, 0.25) becomes (300, 1200).
Vec2 EventTranslator::FromTouch(float x, float y) const {
    return {x * drawableSize_.x - screenX_, (1.0f - y) * drawableSize_.y};
}

// Gives a known finger its id again. An unknown one gets the lowest id not in use when `allocate`
// is set, else -1. With 0 and 1 held, lifting 0 makes the next finger 0 again.
int EventTranslator::FingerId(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_.emplace(finger, id);
    return id;
}

// Feeds the release at the last stored position. Without a held button it does nothing, so a focus
// loss followed by the real button release sends only one `up`.
void EventTranslator::ReleaseMouse(double time, engine::InputSystem& input) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    input.Feed(PointerEvent{engine::mousePointerId, PointerPhase::up, mouse_, time});
}

void EventTranslator::Translate(const SDL_Event& event, double time, engine::InputSystem& input,
                                FrameEvents& events) {
    switch (event.type) {
        case SDL_QUIT:
            events.quit = true;
            break;
        case SDL_KEYDOWN:
            // SDL's codes for 0 to 9 follow one another, so the difference is the digit itself:
            // SDLK_7 gives 7.
            if (event.key.repeat == 0 && event.key.keysym.sym >= SDLK_0 && event.key.keysym.sym <= SDLK_9) {
                events.digitKey = static_cast<int>(event.key.keysym.sym - SDLK_0);
            }
            if (event.key.repeat == 0) {
                switch (event.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK: events.keys.push_back(engine::NavigationKey::cancel); break;
                    case SDLK_TAB:
                        events.keys.push_back((event.key.keysym.mod & KMOD_SHIFT) != 0 ? engine::NavigationKey::previous
                                                                                        : engine::NavigationKey::next);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                    case SDLK_SPACE: events.keys.push_back(engine::NavigationKey::press); break;
                    case SDLK_HOME: events.keys.push_back(engine::NavigationKey::home); break;
                    case SDLK_END: events.keys.push_back(engine::NavigationKey::end); break;
                    default: break;
                }
            }
            // Arrows repeat while held, as a desktop slider's do.
            switch (event.key.keysym.sym) {
                case SDLK_UP: events.keys.push_back(engine::NavigationKey::up); break;
                case SDLK_DOWN: events.keys.push_back(engine::NavigationKey::down); break;
                case SDLK_LEFT: events.keys.push_back(engine::NavigationKey::left); break;
                case SDLK_RIGHT: events.keys.push_back(engine::NavigationKey::right); break;
                default: break;
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) events.exposed = true;
            // A press whose release happens outside the window would otherwise hold the
            // finger down for ever.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseMouse(time, input);
            break;
        // Touches also arrive as synthetic mouse events; they are taken as touches only.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // A second press while one is held only updates the position; the input system gets no
            // second `down`.
            if (!mouseDown_) input.Feed(PointerEvent{engine::mousePointerId, PointerPhase::down, mouse_, time});
            mouseDown_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Stored even with no button held, though only a drag is fed on.
            mouse_ = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (mouseDown_) input.Feed(PointerEvent{engine::mousePointerId, PointerPhase::move, mouse_, time});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // Must be stored before ReleaseMouse, which sends `mouse_` as the place of the
            // release.
            mouse_ = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            ReleaseMouse(time, input);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL marks a reversed scroll direction as flipped; the sign turns it back, so the
            // same value means the same turn on either setting.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const Vec2 at = FromWindow(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
            input.Feed(engine::WheelEvent{sign * event.wheel.preciseY, at, time});
            break;
        }
        case SDL_FINGERDOWN: {
            const int id = FingerId(event.tfinger.fingerId, true);
            input.Feed(PointerEvent{id, PointerPhase::down, FromTouch(event.tfinger.x, event.tfinger.y), time});
            break;
        }
        case SDL_FINGERMOTION: {
            const int id = FingerId(event.tfinger.fingerId, false);
            // A move of a finger whose press was not seen has no id and is dropped.
            if (id >= 0) input.Feed(PointerEvent{id, PointerPhase::move, FromTouch(event.tfinger.x, event.tfinger.y), time});
            break;
        }
        case SDL_FINGERUP: {
            const int id = FingerId(event.tfinger.fingerId, false);
            if (id < 0) break;
            input.Feed(PointerEvent{id, PointerPhase::up, FromTouch(event.tfinger.x, event.tfinger.y), time});
            // Erased only after the `up` is fed, which frees the id for the next finger.
            fingers_.erase(event.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

}  // namespace runner
