// The screenshot button of the main controller: the capture controller takes the main
// camera's picture without the UI, composes it with the weather overlay and saves it on
// its worker.

#include "app/core/capture_controller.h"
#include "app/core/main_controller.h"
#include "app/sound/sound_controller.h"
#include "engine/render/camera.h"

namespace app {

void MainController::Screenshot() {
    sController->PlayClick();
    engine::Camera* camera = scene().FindFirst<engine::Camera>();
    if (camera == nullptr) {
        scene().log().Write("Screenshot: no camera in the scene; no picture taken");
        return;
    }
    captureController->TakePictureOf(*camera, weather);
}

}  // namespace app
