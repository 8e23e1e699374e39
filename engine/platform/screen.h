#pragma once
// The size of the screen the app draws on, in pixels. The front end sets it (the window's
// drawable size, or the headless frame size); screenshots and layout read it.

namespace engine {

class Screen {
public:
    Screen(int width, int height);

    // Sizes below one pixel (a minimised window reports 0) are ignored and the last size is
    // kept, so readers never divide by zero.
    void SetSize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Width over height.
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

private:
    int width_ = 1;
    int height_ = 1;
};

}  // namespace engine
