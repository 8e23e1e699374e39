#pragma once
// Pictures of a headless scene: draws the current frame with the OpenGL ES backend on a
// windowless context and writes it as PNG. The context is made at the first picture and
// kept for the later ones; between pictures the scene keeps its null renderer, so
// headless frames stay cheap and a run without pictures never touches GL.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class RenderBackend;
class Scene;
namespace gl {
class EglContext;
}
}  // namespace engine

namespace runner {

class OffscreenPicture {
public:
    OffscreenPicture();
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    // Draws every camera of `scene` as it stands and writes the screen as a PNG file.
    // Empty on success, else why there is no picture (no GL context, a write error).
    std::string Write(engine::Scene& scene, const std::filesystem::path& file);

private:
    // Declared first so it outlives the backend, whose GL objects it holds.
    std::unique_ptr<engine::gl::EglContext> context_;
    std::unique_ptr<engine::RenderBackend> backend_;
    std::string unavailable_;  // why no context could be made, once that was tried
};

}  // namespace runner
