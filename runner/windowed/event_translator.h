#pragma once
// Turns SDL's window events into the engine's input: the mouse's left button as the one
// finger `mousePointerId` (press, drag, release), touches as pointers 0, 1, ... (lowest free
// id first, so two fingers make the pinch the gestures know), the wheel as wheel turns. The
// rest (quit, the keyboard's navigation keys, size changes) is gathered for the front end.
// Positions become drawable pixels with the origin at the lower left.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_system.h"
#include "engine/ui/keyboard_navigation.h"

namespace runner {

struct FrameEvents {
    bool quit = false;
    // Tab, Shift-Tab, Enter, Space, Escape or Android's Back, the arrows (with their
    // repeats), Home and End, in the order pressed.
    std::vector<engine::NavigationKey> keys;
    int digitKey = -1;      // the last of the keys 0 to 9 pressed, else -1 (the demo camera's pages)
    bool resized = false;
    bool exposed = false;  // the window system lost the window's pixels: show the frame again
};

class EventTranslator {
public:
    // The window's size in SDL's coordinates (points) and its drawable size in pixels,
    // which differ on high-DPI screens.
    // `screenX` is where the app's screen starts in the drawable (a letterboxed window);
    // positions are given from there.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, int screenX = 0);

    void Translate(const SDL_Event& event, double time, engine::InputSystem& input, FrameEvents& events);

    bool mouseDown() const { return mouseDown_; }

private:
    engine::Vec2 FromWindow(float x, float y) const;
    engine::Vec2 FromTouch(float x, float y) const;
    int FingerId(SDL_FingerID finger, bool allocate);
    void ReleaseMouse(double time, engine::InputSystem& input);

    engine::Vec2 windowSize_{1.0f};
    engine::Vec2 drawableSize_{1.0f};
    float screenX_ = 0.0f;
    bool mouseDown_ = false;
    engine::Vec2 mouse_{0.0f};
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace runner
