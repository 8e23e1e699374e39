/*
 * Borrows the camera for one render into a temporary target and returns the pixels by value, with
 * the camera's own target put back afterwards.
 */
#include "app/core/screen_capture.h"

#include <memory>

#include "engine/platform/screen_service.h"

namespace app {

engine::Texture CaptureCamera(engine::RenderSystem& render, engine::Camera& camera) {
    const engine::RenderTarget& screen = render.screenTarget();
    const int w = screen.width();
    const int h = screen.height();
    auto target = std::make_shared<engine::RenderTarget>(w, h, 24);
    // The picture's edges as smooth as the screen's.
    target->SetAntiAliasing(screen.antiAliasing());
    const std::shared_ptr<engine::RenderTarget> previous = camera.targetTexture;
    camera.targetTexture = target;
    engine::Texture picture(w, h, engine::TextureFormat::rgb24, "screenshot");
    render.RenderPicture(camera);
    // ReadPixels is given no source, so the target just drawn must be the active one before the
    // call.
    render.SetActiveRenderTarget(target);
    render.ReadPixels(picture, {0, 0, w, h}, 0, 0);
    camera.targetTexture = previous;
    render.SetActiveRenderTarget(nullptr);
    return picture;
}

}  // namespace app
