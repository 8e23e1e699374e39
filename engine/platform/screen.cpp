/*
 * Holds a drawable size whose width and height change together or not at all.
 */
#include "engine/platform/screen.h"

namespace engine {

Screen::Screen(int width, int height) {
    SetSize(width, height);
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        return;
    }
    width_ = width;
    height_ = height;
}

}  // namespace engine
