/*
 * Joins an SDL window and its GL context to a scene. Open makes the window and the renderer, and
 * Attach hands the renderer to the scene while backend_ keeps a plain pointer to it for Present.
 * After that a frame goes through PollEvents, NextFrameTime and Present, in that order. Attach and
 * PollEvents both use FollowWindowSize, so the first size and later ones reach the scene and the
 * event translator by the same path.
 */
#include "runner/windowed/windowed_front_end.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/input/input_system.h"
#include "engine/platform/screen_service.h"
#include "engine/render/render_system.h"
#include "runner/windowed/portrait_view.h"

namespace runner {

std::unique_ptr<WindowedFrontEnd> WindowedFrontEnd::Open(const WindowConfig& config, WindowError& error,
                                                         const WhileOpening& meanwhile) {
    std::unique_ptr<SdlWindow> window = SdlWindow::StartVideo(error);
    if (window == nullptr) return nullptr;
    int width = config.width;
    int height = config.height;
    // Needs SDL's video but no window, so the size is settled before the worker starts and both
    // sides use the same numbers.
    window->FitToDisplay(width, height);
    // A future of std::async waits for its work when it goes, so the work is finished on
    // every way out; get() passes on what it threw.
    std::future<void> work;
    if (meanwhile) {
        const PortraitView view = FitPortrait(width, height);
        // The reference to meanwhile stays valid because Open waits for the worker before it
        // returns; the view and height are copied.
        work = std::async(std::launch::async, [&meanwhile, view, height] { meanwhile(view.width, height); });
    }
    // Stays on the calling thread: a GL context is current for one thread only, and this is the
    // thread that later renders.
    std::unique_ptr<WindowedFrontEnd> front = OpenWindow(std::move(window), config, width, height, error);
    // Without meanwhile the future is empty and get() must not be called on it. If get() throws,
    // front is destroyed on the way out.
    if (work.valid()) work.get();
    return front;
}

std::unique_ptr<WindowedFrontEnd> WindowedFrontEnd::OpenWindow(std::unique_ptr<SdlWindow> window,
                                                               const WindowConfig& config, int width, int height,
                                                               WindowError& error) {
    if (!window->OpenWindow(config.title, width, height, error)) return nullptr;
    std::string problem;
    // Comes after the window, since the renderer is built on the context that OpenWindow has just
    // made current.
    auto backend = engine::gl::GlRenderBackend::Create(problem);
    if (backend == nullptr) {
        error = {WindowError::Kind::noOpenGlEs, "OpenGL ES renderer: " + problem};
        return nullptr;
    }
    return std::unique_ptr<WindowedFrontEnd>(
        new WindowedFrontEnd(std::move(window), std::move(backend), config.fixedFrameTime));
}

// Members are initialised in the order the class declares them, so pendingBackend_ must stay
// declared ahead of backend_, which reads it.
WindowedFrontEnd::WindowedFrontEnd(std::unique_ptr<SdlWindow> window,
                                   std::unique_ptr<engine::gl::GlRenderBackend> backend,
                                   std::optional<double> fixedFrameTime)
    : window_(std::move(window)),
      pendingBackend_(std::move(backend)),
      backend_(pendingBackend_.get()),
      clock_(SDL_GetPerformanceFrequency(), fixedFrameTime) {
    if (const GLubyte* name = glGetString(GL_RENDERER); name != nullptr) {
        rendererName_ = reinterpret_cast<const char*>(name);
    }
}

WindowedFrontEnd::~WindowedFrontEnd() = default;

void WindowedFrontEnd::Attach(engine::Scene& scene) {
    // A second call finds the renderer already moved out and does nothing.
    if (pendingBackend_ == nullptr) return;
    engine::RenderSystem& render = scene.Service<engine::RenderSystem>();
    render.SetBackend(std::move(pendingBackend_));
    FollowWindowSize(scene);
    // The scene owns the renderer by now; backend_ points to the same object, so it may be used
    // only while the scene keeps it.
    backend_->SetPresentedTarget(&render.screenTarget());
    scene.log().Write("window: OpenGL ES on " + rendererName_ + (window_->vsync() ? ", vsync" : ", no vsync"));
}

void WindowedFrontEnd::FollowWindowSize(engine::Scene& scene) {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    window_->WindowSize(windowWidth, windowHeight);
    window_->DrawableSize(drawableWidth, drawableHeight);
    const PortraitView view = FitPortrait(drawableWidth, drawableHeight);
    // The window size is in points and the view in pixels, so the translator needs both: on a
    // high-DPI display a window 540 points wide can have a drawable 1080 pixels wide.
    translator_.SetSizes(windowWidth, windowHeight, drawableWidth, drawableHeight, view.x);
    scene.Service<engine::ScreenService>().screen().SetSize(view.width, drawableHeight);
}

FrameEvents WindowedFrontEnd::PollEvents(engine::Scene& scene) {
    FrameEvents events;
    engine::InputSystem& input = scene.Service<engine::InputSystem>();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // SDL stamps events in milliseconds; 2500 becomes 2.5 seconds.
        const double time = static_cast<double>(event.common.timestamp) / 1000.0;
        translator_.Translate(event, time, input, events);
        // Sizes first, so the positions of later events in the same batch use the new ones.
        if (events.resized) FollowWindowSize(scene);
    }
    // Added to the old value rather than replacing it, so a request that Present has not yet used
    // survives a poll with no exposure.
    showAgain_ = showAgain_ || events.exposed;
    return events;
}

double WindowedFrontEnd::NextFrameTime() { return clock_.Tick(SDL_GetPerformanceCounter()); }

void WindowedFrontEnd::Present() {
    int drawableWidth = 0;
    int drawableHeight = 0;
    window_->DrawableSize(drawableWidth, drawableHeight);
    // A resize after this frame's events shows the frame stretched to the new size once.
    // A still picture, already on screen, is neither copied nor swapped again.
    if (backend_->Present(drawableWidth, drawableHeight, showAgain_)) window_->Swap();
    showAgain_ = false;
    if (window_->vsync()) return;
    const double now =
        static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    // The counter divided by its frequency gives seconds, the unit in which the wait is slept. The
    // cap is used only without vsync.
    const double wait = cap_.WaitBeforeNextFrame(now);
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace runner
