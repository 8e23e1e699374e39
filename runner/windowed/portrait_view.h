#pragma once
// The app is laid out for a portrait phone: a window wider than 9 : 16 shows the app's
// screen in a centred column of that shape (bars left and right), so no control ever
// overlaps another; a narrower window gives the app its whole drawable.

namespace runner {

struct PortraitView {
    int x = 0;       // from the drawable's left, in pixels
    int width = 1;   // the app's screen width; its height is the drawable's
};

PortraitView FitPortrait(int drawableWidth, int drawableHeight);

// The smallest window the app keeps readable in (SDL's window units).
inline constexpr int minimumWindowWidth = 360;
inline constexpr int minimumWindowHeight = 640;

}  // namespace runner
