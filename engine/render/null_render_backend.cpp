#include "engine/render/null_render_backend.h"

#include "engine/render/camera.h"
#include "engine/render/render_target.h"

namespace engine {

namespace {

// What a target holds, into another of the same size; one of another size only clears.
void CopyPixels(const RenderTarget& from, RenderTarget& into) {
    if (from.width() == into.width() && from.height() == into.height()) {
        into.mutablePixels() = from.pixels();
    } else {
        into.Clear(Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
}

}  // namespace

void NullRenderBackend::Render(const Camera& camera, RenderTarget& target) {
    if (camera.clearFlags == CameraClearFlags::solidColor) target.Clear(camera.backgroundColor);
    if (camera.copyBeforeUi != nullptr) CopyPixels(target, *camera.copyBeforeUi);
}

}  // namespace engine
