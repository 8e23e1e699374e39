/*
 * Routes each picture to the GL backend or, when Ready fails, to the clearing one, after a single
 * attempt to set GL up.
 */
#include "engine/gl/offscreen_gl_backend.h"

#include "engine/core/scene.h"
#include "engine/gl/egl_context.h"
#include "engine/gl/gl_render_backend.h"
#include "engine/render/camera.h"

namespace engine::gl {

OffscreenGlBackend::OffscreenGlBackend() = default;

OffscreenGlBackend::~OffscreenGlBackend() {
    // The backend frees its GL objects in its own context.
    if (backend_ != nullptr) context_->MakeCurrent();
    backend_.reset();
}

bool OffscreenGlBackend::Ready() {
    if (!tried_) {
        // Set before the attempt, so a failure is final and later pictures do not try again.
        tried_ = true;
        std::string error;
        context_ = EglContext::CreateSurfaceless(error);
        if (context_ != nullptr) backend_ = GlRenderBackend::Create(error);
        if (backend_ == nullptr) {
            context_.reset();
            problem_ = error.empty() ? "no OpenGL ES renderer" : error;
        }
    }
    return backend_ != nullptr;
}

void OffscreenGlBackend::Render(const Camera& camera, RenderTarget& target) {
    if (!Ready()) {
        if (!reported_) {
            reported_ = true;
            camera.scene().log().Write("render: pictures are drawn blank here (" + problem_ + ")");
        }
        clearOnly_.Render(camera, target);
        return;
    }
    // Another context may have become current since the last picture, and GL calls go to the
    // current one.
    context_->MakeCurrent();
    backend_->Render(camera, target);
}

}  // namespace engine::gl
