#pragma once
// The windowed front end's per-frame work around a scene: the window and its GL context,
// the OpenGL ES renderer, events into the scene's input, the screen size following the
// window, and the measured frame time. The program's loop:
//
//   std::unique_ptr<runner::WindowedFrontEnd> front;  // destroyed last: the scene's renderer uses its context
//   std::unique_ptr<engine::Scene> scene;
//   runner::WindowError error;
//   front = runner::WindowedFrontEnd::Open({"Kelvaro AR", 1080, 1920, options.dt}, error, [&](int w, int h) {
//       scene = std::make_unique<engine::Scene>();  // built while the window opens
//       scene->Service<engine::ScreenService>().screen().SetSize(w, h);
//       ... build the scene ...
//   });
//   if (!front) { std::cerr << "kelvaro: " << runner::WindowErrorLine(error) << '\n'; return 2; }
//   front->Attach(*scene);
//   for (;;) {
//       runner::FrameEvents events = front->PollEvents(*scene);
//       if (events.quit) break;
//       for (engine::NavigationKey key : events.keys) scene->Service<engine::KeyboardNavigation>().Feed(key);
//       scene->Step(static_cast<float>(front->NextFrameTime()));
//       front->Present();
//   }

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene.h"
#include "engine/gl/gl_render_backend.h"
#include "runner/windowed/event_translator.h"
#include "runner/windowed/frame_cap.h"
#include "runner/windowed/frame_clock.h"
#include "runner/windowed/sdl_window.h"

namespace runner {

struct WindowConfig {
    std::string title = "Kelvaro AR";
    int width = 1080;
    int height = 1920;
    std::optional<double> fixedFrameTime;  // --dt: a fixed step instead of the measured one
};

class WindowedFrontEnd {
public:
    // Work that needs no window, given the app's screen size the window will have in
    // pixels (the window manager may still change it: Attach gives the real one).
    using WhileOpening = std::function<void(int screenWidth, int screenHeight)>;

    // Null, with `error` filled, when there is no display, no ES 3.0 context, or the
    // renderer's shaders do not build on it. Once there is a display, `meanwhile` runs on a
    // worker thread while the window, its context and the renderer are made; Open returns
    // after it has finished (and rethrows what it threw), whether the window opened or not.
    static std::unique_ptr<WindowedFrontEnd> Open(const WindowConfig& config, WindowError& error,
                                                  const WhileOpening& meanwhile = {});
    ~WindowedFrontEnd();

    // Gives `scene` the renderer and the window's size; once, before its first frame.
    void Attach(engine::Scene& scene);

    // Feeds the events since the last call to the scene's input and returns the rest.
    FrameEvents PollEvents(engine::Scene& scene);
    // The step of the frame about to run (see FrameClock).
    double NextFrameTime();
    // Shows the frame the scene rendered, waiting for the display's refresh under vsync and
    // for the frame cap without it.
    void Present();

    bool vsync() const { return window_->vsync(); }
    // Mean measured frame time, for the frame-time report in the log or debug panel.
    double averageFrameTime() const { return clock_.averageFrameTime(); }
    const std::string& rendererName() const { return rendererName_; }

private:
    WindowedFrontEnd(std::unique_ptr<SdlWindow> window, std::unique_ptr<engine::gl::GlRenderBackend> backend,
                     std::optional<double> fixedFrameTime);
    static std::unique_ptr<WindowedFrontEnd> OpenWindow(std::unique_ptr<SdlWindow> window, const WindowConfig& config,
                                                        int width, int height, WindowError& error);
    void FollowWindowSize(engine::Scene& scene);

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<engine::gl::GlRenderBackend> pendingBackend_;  // until Attach hands it over
    engine::gl::GlRenderBackend* backend_ = nullptr;                // owned by the scene after Attach
    EventTranslator translator_;
    FrameClock clock_;
    FrameCap cap_;
    bool showAgain_ = false;
    std::string rendererName_;
};

}  // namespace runner
