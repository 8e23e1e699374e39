#pragma once
// Pictures of a headless scene: draws the current frame with the OpenGL ES backend on a
// windowless context and writes it as PNG. The context is made at the first picture (of
// the whole screen, or one the app takes through the scene's picture backend, which is
// this one's) and kept for the later ones; the frames keep the null renderer, so headless
// frames stay cheap and a run without pictures never touches GL.

#include <filesystem>
#include <string>

#include "engine/gl/offscreen_gl_backend.h"

namespace engine {
class Scene;
}  // namespace engine

namespace runner {

class OffscreenPicture {
public:
    // Draws every camera of `scene` as it stands and writes the screen as a PNG file.
    // Empty on success, else why there is no picture (no GL context, a write error).
    std::string Write(engine::Scene& scene, const std::filesystem::path& file);

    // The backend the scene's own pictures are drawn with; must outlive the scene.
    engine::gl::OffscreenGlBackend& backend() { return backend_; }

private:
    engine::gl::OffscreenGlBackend backend_;
};

}  // namespace runner
