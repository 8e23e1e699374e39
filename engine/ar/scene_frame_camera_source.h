#pragma once
// A camera source locked to the scene's frames: however often it is asked within one frame
// (the tracker, the camera background), the source it wraps moves on once per scene frame.
// Headless runs use it so that a video or a folder of pictures advances one picture per
// frame and the same run prints the same output.

#include <cstdint>
#include <memory>

#include "engine/ar/camera_source.h"
#include "engine/core/scene.h"

namespace engine {

class SceneFrameCameraSource final : public CameraSource {
public:
    // `source` must not be null; the scene must outlive this source.
    SceneFrameCameraSource(Scene& scene, std::unique_ptr<CameraSource> source);

    const CameraFrame& LatestFrame() override;
    CameraFacing facing() const override { return source_->facing(); }

private:
    Scene& scene_;
    std::unique_ptr<CameraSource> source_;
    const CameraFrame* frame_ = nullptr;
    std::int64_t fetchedAtFrame_ = -1;
};

}  // namespace engine
