#pragma once
// The app's window: resizable, high-DPI aware, with an OpenGL ES 3.0 context made current
// and swaps synchronised to the display's refresh where the driver allows.

#include <memory>
#include <string>

struct SDL_Window;

namespace runner {

struct WindowError {
    enum class Kind { none, noDisplay, noOpenGlEs };
    Kind kind = Kind::none;
    std::string message;  // what failed, with SDL's reason
};

// The one line the program prints (exit status 2) when it cannot open its window.
std::string WindowErrorLine(const WindowError& error);

class SdlWindow {
public:
    // SDL's video started; null, with `error` filled, when there is no display.
    static std::unique_ptr<SdlWindow> StartVideo(WindowError& error);
    // About `width` x `height` pixels, shrunk to fit the display with the same aspect, and
    // at least the window's minimum size.
    void FitToDisplay(int& width, int& height) const;
    // The window, of that size, with an OpenGL ES 3.0 context made current; false, with
    // `error` filled, when either cannot be made.
    bool OpenWindow(const std::string& title, int width, int height, WindowError& error);

    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // In SDL's coordinates (points), and in pixels of the GL drawable.
    void WindowSize(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    // Whether swaps wait for the display's refresh.
    bool vsync() const { return vsync_; }

    void Swap();

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
};

}  // namespace runner
