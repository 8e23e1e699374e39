/*
 * Drawing reaches a backend either through the scene's render phase, which polls the loader and
 * then draws the registered cameras, or through a direct call for one camera. Both ways resolve
 * their output in TargetOf, so a camera without a target texture ends in screenTarget(), which
 * rebuilds the screen buffer on demand. Both setters refuse null, so backend_ can be dereferenced
 * without a check.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <string>

#include "engine/platform/screen_service.h"
#include "engine/render/animated_colours.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"

namespace engine {

RenderSystem::RenderSystem(Scene& scene)
    : scene_(scene), backend_(std::make_unique<NullRenderBackend>()), loader_(&scene.log()) {
    // The callback captures this, so the service must stay alive and in place for as long as the
    // scene runs its render phase.
    scene_.OnPhase(FramePhase::render, [this] { RenderFrame(); });
    ConnectAnimatedColours(scene_);
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    if (backend != nullptr) backend_ = std::move(backend);
}

RenderTarget& RenderSystem::screenTarget() {
    const Screen& screen = scene_.Service<ScreenService>().screen();
    if (screen_.width() != screen.width() || screen_.height() != screen.height()) {
        // A size change replaces the whole target, losing its pixels and name, while references to
        // screen_ stay valid.
        screen_ = RenderTarget(screen.width(), screen.height());
        screen_.SetName("Screen");
    }
    screen_.SetAntiAliasing(screenAntiAliasing_);
    return screen_;
}

bool RenderSystem::ReadPixels(Texture& into, PixelRect source, int destX, int destY) {
    const RenderTarget& from = active_ != nullptr ? *active_ : screenTarget();
    if (into.ReadPixels(from, source, destX, destY)) return true;
    scene_.log().Write("render: ReadPixels of " + std::to_string(source.width) + "x" + std::to_string(source.height) +
                       " at (" + std::to_string(source.x) + ", " + std::to_string(source.y) + ") from " +
                       (from.name().empty() ? "a render target" : from.name()) + " of " +
                       std::to_string(from.width()) + "x" + std::to_string(from.height()) + " into " +
                       std::to_string(into.width()) + "x" + std::to_string(into.height()) +
                       " does not fit; only the overlap was copied");
    return false;
}

RenderTarget& RenderSystem::TargetOf(Camera& camera) {
    return camera.targetTexture != nullptr ? *camera.targetTexture : screenTarget();
}

void RenderSystem::Render(Camera& camera) { backend_->Render(camera, TargetOf(camera)); }

void RenderSystem::RenderPicture(Camera& camera) { pictureBackend().Render(camera, TargetOf(camera)); }

void RenderSystem::RenderFrame() {
    loader_.Poll();
    RenderCameras();
}

void RenderSystem::RenderCameras() { RenderCameras(*backend_); }

void RenderSystem::RenderCameras(RenderBackend& backend) {
    // Insertion sort: stable (equal depths keep their enable order), allocation-free once
    // the list has grown, and quick for the handful of cameras a scene has.
    order_.assign(cameras_.begin(), cameras_.end());
    // Only a strictly greater depth is shifted, which keeps ties in order: A(1), B(0), C(0)
    // becomes B, A, C and then B, C, A.
    for (std::size_t i = 1; i < order_.size(); ++i) {
        Camera* camera = order_[i];
        std::size_t j = i;
        for (; j > 0 && order_[j - 1]->depth > camera->depth; --j) order_[j] = order_[j - 1];
        order_[j] = camera;
    }
    for (Camera* camera : order_) {
        backend.Render(*camera, TargetOf(*camera));
        // Cleared after the camera's render, so a request serves one pass at most.
        camera->copyBeforeUi.reset();
    }
}

std::unique_ptr<RenderBackend> RenderSystem::ReplaceBackend(std::unique_ptr<RenderBackend> backend) {
    if (backend == nullptr) return nullptr;
    // After the swap the parameter holds the old backend, which passes to the caller.
    std::swap(backend, backend_);
    return backend;
}

void RenderSystem::AddCamera(Camera& camera) {
    // A camera added twice is listed once, so it is drawn once per pass.
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) { std::erase(cameras_, &camera); }

}  // namespace engine
