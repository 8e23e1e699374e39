/*
 * Caches a pointer to the wrapped source's frame with the scene frame count at which it was
 * fetched, and asks the source again only once that count differs.
 */
#include "engine/ar/scene_frame_camera_source.h"

namespace engine {

SceneFrameCameraSource::SceneFrameCameraSource(Scene& scene, std::unique_ptr<CameraSource> source)
    : scene_(scene), source_(std::move(source)) {}

const CameraFrame& SceneFrameCameraSource::LatestFrame() {
    const std::int64_t now = scene_.time().frameCount;
    if (frame_ == nullptr || now != fetchedAtFrame_) {
        frame_ = &source_->LatestFrame();
        fetchedAtFrame_ = now;
    }
    return *frame_;
}

}  // namespace engine
