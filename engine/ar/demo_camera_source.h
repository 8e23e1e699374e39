#pragma once
// A stand-in camera for machines without one: a still, neutral grey image, so the camera
// background has something to show.

#include "engine/ar/camera_source.h"

namespace engine {

class DemoCameraSource final : public CameraSource {
public:
    // Sizes below 1 pixel are raised to 1.
    explicit DemoCameraSource(int width = 640, int height = 480, CameraFacing facing = CameraFacing::back);

    // The image is painted when first asked for: most runs never look at it.
    const CameraFrame& LatestFrame() override;
    CameraFacing facing() const override { return facing_; }

private:
    CameraFrame frame_;
    CameraFacing facing_;
};

}  // namespace engine
