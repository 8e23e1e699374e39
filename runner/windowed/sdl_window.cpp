#include "runner/windowed/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "runner/windowed/portrait_view.h"

namespace runner {

namespace {

// Share of the display's usable area a window as tall as a phone screen may take.
constexpr float kDisplayShare = 0.9f;

void FitSizeToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const float fit = std::min({1.0f, kDisplayShare * static_cast<float>(usable.w) / static_cast<float>(width),
                                kDisplayShare * static_cast<float>(usable.h) / static_cast<float>(height)});
    width = std::max(1, static_cast<int>(static_cast<float>(width) * fit));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * fit));
}

}  // namespace

std::string WindowErrorLine(const WindowError& error) {
    if (error.kind == WindowError::Kind::noDisplay) {
        return "no display available (" + error.message + "); run with --headless to use the app without a window";
    }
    return "cannot draw in a window (" + error.message + "); run with --headless to use the app without a window";
}

std::unique_ptr<SdlWindow> SdlWindow::StartVideo(WindowError& error) {
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = {WindowError::Kind::noDisplay, std::string("SDL video: ") + SDL_GetError()};
        return nullptr;
    }
    self->videoStarted_ = true;
    // Without a window system SDL falls back to drivers that show nothing; they count as a
    // display only when asked for by name (SDL_VIDEODRIVER), as tests of this window do.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        error = {WindowError::Kind::noDisplay, "no window system found, SDL fell back to its " + driver + " driver"};
        return nullptr;
    }
    return self;
}

void SdlWindow::FitToDisplay(int& width, int& height) const {
    width = std::max(width, 1);
    height = std::max(height, 1);
    FitSizeToDisplay(width, height);
    // What the window's minimum size would grow it to.
    width = std::max(width, minimumWindowWidth);
    height = std::max(height, minimumWindowHeight);
}

bool SdlWindow::OpenWindow(const std::string& title, int width, int height, WindowError& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Scenes draw into framebuffer objects with their own depth; the window's buffer only
    // receives the finished picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        error = {WindowError::Kind::noOpenGlEs, std::string("SDL window with OpenGL: ") + SDL_GetError()};
        return false;
    }
    SDL_SetWindowMinimumSize(window_, minimumWindowWidth, minimumWindowHeight);
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        error = {WindowError::Kind::noOpenGlEs, std::string("OpenGL ES 3.0 context: ") + SDL_GetError()};
        return false;
    }
    // Adaptive sync first (a late frame tears instead of waiting a whole refresh), then
    // plain vsync; without either the app still runs, only unthrottled.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

SdlWindow::~SdlWindow() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace runner
