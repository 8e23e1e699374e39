#include "engine/render/null_render_backend.h"

#include "engine/render/camera.h"
#include "engine/render/render_target.h"

namespace engine {

void NullRenderBackend::Render(const Camera& camera, RenderTarget& target) {
    if (camera.clearFlags == CameraClearFlags::solidColor) target.Clear(camera.backgroundColor);
}

}  // namespace engine
