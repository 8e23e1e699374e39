#pragma once
// The OpenGL ES backend on a windowless EGL context of its own, both made at the first
// picture drawn with it, so a headless run that takes no picture never touches GL. Where
// they cannot be made it clears as the null backend does; problem() says why.
//
//   engine::gl::OffscreenGlBackend pictures;          // outlives the scene
//   scene.Service<RenderSystem>().SetPictureBackend(&pictures);

#include <memory>
#include <string>

#include "engine/render/null_render_backend.h"
#include "engine/render/render_backend.h"

namespace engine::gl {

class EglContext;
class GlRenderBackend;

class OffscreenGlBackend final : public RenderBackend {
public:
    OffscreenGlBackend();
    ~OffscreenGlBackend() override;
    OffscreenGlBackend(const OffscreenGlBackend&) = delete;
    OffscreenGlBackend& operator=(const OffscreenGlBackend&) = delete;

    void Render(const Camera& camera, RenderTarget& target) override;

    // Makes the context and the GL backend when that has not been tried yet; true when
    // pictures are drawn for real.
    bool Ready();
    // Why pictures are only cleared; empty while Ready() holds or before it was asked.
    const std::string& problem() const { return problem_; }

private:
    // Declared first so it outlives the backend, whose GL objects it holds.
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<GlRenderBackend> backend_;
    NullRenderBackend clearOnly_;
    bool tried_ = false;
    bool reported_ = false;
    std::string problem_;
};

}  // namespace engine::gl
