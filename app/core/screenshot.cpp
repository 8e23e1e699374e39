// The screenshot button of the main controller: the main camera drawn without the UI into
// an off-screen target, kept as "TempScreen.png" in the data folder, and handed to the
// capture controller to compose with the weather overlay and save.

#include <string>

#include "app/core/capture_controller.h"
#include "app/core/main_controller.h"
#include "app/core/screen_capture.h"
#include "app/sound/sound_controller.h"
#include "engine/platform/data_folder_service.h"
#include "engine/render/camera.h"
#include "engine/render/png_codec.h"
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
    const engine::Texture picture = CaptureCamera(scene().Service<engine::RenderSystem>(), *camera);
    camera->cullingMask = mask;

    const engine::PngEncodeResult png = engine::EncodePng(picture);
    if (png.bytes.empty()) {
        scene().log().Write("Screenshot: the picture could not be encoded (" + png.error + "); nothing saved");
        return;
    }
    // A failed write is logged by the folder and leaves no file; the capture controller
    // then finds nothing to load and says so.
    scene().Service<engine::DataFolderService>().folder().WriteFile(tempScreenName, png.bytes);
    captureController->ImgTaking(weather);
}

}  // namespace app
