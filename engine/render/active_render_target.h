#pragma once
// The render target that read-back acts on, the one last made active. Scene-level state,
// held by the scene's render service.

#include <memory>

#include "engine/render/pixel_rect.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace engine {

class ActiveRenderTarget {
public:
    const std::shared_ptr<RenderTarget>& target() const { return target_; }
    // An empty pointer makes none active.
    void Set(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }

    // Texture::ReadPixels from the active target; false, copying nothing, when none is active.
    bool ReadPixels(Texture& into, PixelRect source, int destX, int destY) const {
        return target_ != nullptr && into.ReadPixels(*target_, source, destX, destY);
    }

private:
    std::shared_ptr<RenderTarget> target_;
};

}  // namespace engine
