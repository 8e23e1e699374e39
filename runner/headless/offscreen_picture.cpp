#include "runner/headless/offscreen_picture.h"

#include "engine/core/scene.h"
#include "engine/platform/file_io.h"
#include "engine/gl/egl_context.h"
#include "engine/gl/gl_render_backend.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_system.h"
#include "engine/ui/screen_fade.h"

namespace runner {

OffscreenPicture::OffscreenPicture() = default;
OffscreenPicture::~OffscreenPicture() = default;

std::string OffscreenPicture::Write(engine::Scene& scene, const std::filesystem::path& file) {
    if (backend_ == nullptr && unavailable_.empty()) {
        std::string error;
        context_ = engine::gl::EglContext::CreateSurfaceless(error);
        if (context_ != nullptr) backend_ = engine::gl::GlRenderBackend::Create(error);
        if (backend_ == nullptr) {
            context_.reset();
            unavailable_ = error.empty() ? "no OpenGL ES renderer" : error;
        }
    }
    if (backend_ == nullptr) return "no picture can be drawn here: " + unavailable_;

    context_->MakeCurrent();
    engine::RenderSystem& render = scene.Service<engine::RenderSystem>();
    std::unique_ptr<engine::RenderBackend> previous = render.ReplaceBackend(std::move(backend_));
    // A picture taken right at a change shows where the change ends, not its first frame.
    engine::FadeClock& fades = scene.Service<engine::FadeClock>();
    fades.settleFresh = true;
    render.RenderCameras();
    fades.settleFresh = false;
    backend_ = render.ReplaceBackend(std::move(previous));

    const engine::RenderTarget& screen = render.screenTarget();
    engine::Texture picture(screen.width(), screen.height(), engine::TextureFormat::rgb24, "screenshot");
    render.ReadPixels(picture, {0, 0, screen.width(), screen.height()}, 0, 0);
    const engine::PngEncodeResult png = engine::EncodePng(picture);
    if (!png.error.empty()) return "cannot encode the picture: " + png.error;
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(png.bytes.data()), png.bytes.size());
    if (!engine::WriteFileAtomically(file, bytes, error)) return error;
    return {};
}

}  // namespace runner
