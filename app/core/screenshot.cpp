// The screenshot button of the main controller: the main camera drawn without the UI into
// an off-screen target, read back and handed in memory to the capture controller, which
// composes it with the weather overlay and saves it on its worker.

#include <memory>
#include <string>
#include <utility>

#include "app/core/capture_controller.h"
#include "app/core/main_controller.h"
#include "app/core/screen_capture.h"
#include "app/sound/sound_controller.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace app {

void MainController::Screenshot() {
    sController->PlayClick();
    engine::Camera* camera = scene().FindFirst<engine::Camera>();
    if (camera == nullptr) {
        scene().log().Write("Screenshot: no camera in the scene; no picture taken");
        return;
    }
    const int mask = camera->cullingMask;
    camera->cullingMask = mask & ~(1 << scene().layers().NameToLayer("UI"));
    engine::Texture picture = CaptureCamera(scene().Service<engine::RenderSystem>(), *camera);
    camera->cullingMask = mask;

    captureController->TakePicture(std::make_shared<engine::Texture>(std::move(picture)), weather);
}

}  // namespace app
