#pragma once
// The windowed front end's per-frame work around a scene: the window and its GL context,
// the OpenGL ES renderer, events into the scene's input, the screen size following the
// window, and the measured frame time. The program's loop:
//
//   runner::WindowError error;
//   auto front = runner::WindowedFrontEnd::Open({"Kelvaro AR", 1080, 1920, options.dt}, error);
//   if (!front) { std::cerr << "kelvaro: " << runner::WindowErrorLine(error) << '\n'; return 2; }
//   engine::Scene scene;              // destroyed before `front`: its renderer uses the context
//   front->Attach(scene);             // before the scene is built
//   ... build the scene ...
//   for (;;) {
//       runner::FrameEvents events = front->PollEvents(scene);
//       if (events.quit) break;
//       for (engine::NavigationKey key : events.keys) scene.Service<engine::KeyboardNavigation>().Feed(key);
//       scene.Step(static_cast<float>(front->NextFrameTime()));
//       front->Present();
//   }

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
    // Null, with `error` filled, when there is no display, no ES 3.0 context, or the
    // renderer's shaders do not build on it.
    static std::unique_ptr<WindowedFrontEnd> Open(const WindowConfig& config, WindowError& error);
    ~WindowedFrontEnd();

    // Gives `scene` the renderer and the window's size; once, before the scene is built.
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
