#pragma once
// The scene's rendering service: holds the backend, the screen's colour buffer, the active
// render target that read-back uses, and the texture loader.
//
//   RenderSystem& render = scene.Service<RenderSystem>();
//   render.SetBackend(std::make_unique<GlRenderBackend>(...));   // windowed front end only
//
// In every frame's render phase it first completes the texture loads asked for since the
// last frame (so a load asked for in frame N is done when frame N+1 runs), then renders each
// enabled camera on an active object in order of depth, cameras of equal depth in the order
// they were enabled. Headless scenes keep the null backend they start with.

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_loader.h"

namespace engine {

class Camera;

class RenderSystem final : public Service {
public:
    explicit RenderSystem(Scene& scene);
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    RenderBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    // Puts `backend` in place and hands back the one it replaces (a null one is refused
    // and handed back), so a backend can be lent for a single picture.
    std::unique_ptr<RenderBackend> ReplaceBackend(std::unique_ptr<RenderBackend> backend);

    // The backend pictures (screenshots) are drawn with: a headless scene draws its frames
    // with the null backend and its pictures with a real one. Not owned: it must outlive
    // this service, or be unset (nullptr) first. Unset, pictures use the frames' backend.
    void SetPictureBackend(RenderBackend* backend) { pictureBackend_ = backend; }
    RenderBackend& pictureBackend() { return pictureBackend_ != nullptr ? *pictureBackend_ : *backend_; }
    // Whether pictures are drawn by the frames' backend, so a picture of what a camera
    // draws can be copied from the frame's own render (Camera::copyBeforeUi).
    bool picturesDrawnByFrames() const { return pictureBackend_ == nullptr; }

    TextureLoader& textureLoader() { return loader_; }

    // Cameras without a target texture draw here. It follows the screen's size (the scene's
    // ScreenService) before every frame's rendering and whenever it is asked for.
    RenderTarget& screenTarget();
    // Anti-aliasing of the screen target (RenderTarget::SetAntiAliasing); 1 unless set.
    void SetScreenAntiAliasing(int samples) { screenAntiAliasing_ = samples; }

    // The target that ReadPixels reads; empty means the screen.
    const std::shared_ptr<RenderTarget>& activeRenderTarget() const { return active_; }
    void SetActiveRenderTarget(std::shared_ptr<RenderTarget> target) { active_ = std::move(target); }

    // Copies `source` of the active target (else the screen) to (destX, destY) of `into`, as
    // Texture::ReadPixels does; a rectangle that does not fit is logged and only its overlap
    // copied.
    bool ReadPixels(Texture& into, PixelRect source, int destX, int destY);

    // Renders one camera now, into its target texture or the screen.
    void Render(Camera& camera);
    // The same with the picture backend.
    void RenderPicture(Camera& camera);

    // The frame's rendering, as the render phase runs it: completes texture loads, then
    // renders the cameras.
    void RenderFrame();
    // Renders every enabled camera on an active object, in order of depth.
    void RenderCameras();
    // The same with another backend, as for a picture of the whole screen.
    void RenderCameras(RenderBackend& backend);

    // Enabled cameras on active objects, in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    friend class Camera;
    void AddCamera(Camera& camera);
    // The camera's target texture, else the screen.
    RenderTarget& TargetOf(Camera& camera);
    void RemoveCamera(Camera& camera);

    Scene& scene_;
    std::unique_ptr<RenderBackend> backend_;
    RenderBackend* pictureBackend_ = nullptr;
    TextureLoader loader_;
    RenderTarget screen_{0, 0};
    int screenAntiAliasing_ = 1;
    std::shared_ptr<RenderTarget> active_;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> order_;  // cameras_ sorted by depth, reused every frame
};

}  // namespace engine
