#pragma once
// Headless backend: draws no geometry, only clears. A camera's target then reads back as
// its background colour, which is all that headless runs check of the pixels.

#include "engine/render/render_backend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    void Render(const Camera& camera, RenderTarget& target) override;
};

}  // namespace engine
