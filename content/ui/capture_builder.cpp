#include "content/ui/capture_builder.h"

#include "app/core/capture_controller.h"
#include "app/ui/capture_flash.h"
#include "content/ui_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace content {

void BuildCapture(engine::Scene& scene, app::MainController& controller, engine::GameObject& mainCamera) {
    const int layer = scene.layers().Add("Capture");
    auto& main = *mainCamera.GetBehaviour<engine::Camera>();
    main.cullingMask &= ~(1 << layer);

    engine::GameObject& canvas = scene.CreateObject("CaptureCanvas");
    canvas.SetLayer(layer);
    canvas.AddBehaviour<engine::Canvas>();
    auto& back = UIObject(scene, canvas, "BackImg", fullScreen).AddBehaviour<engine::RawImage>();
    back.raycastTarget = false;
    // The same tints as the live screen's weather overlay.
    engine::GameObject& sunny = ImageObject(scene, canvas, "OverlaySunny", fullScreen, {1.0f, 0.95f, 0.8f, 0.2f}, false)
                                    .object();
    engine::GameObject& dust =
        ImageObject(scene, canvas, "OverlayDust", fullScreen, {0.6f, 0.55f, 0.45f, 0.65f}, false).object();
    sunny.SetActive(false);
    dust.SetActive(false);

    engine::GameObject& compositor = scene.CreateObject("CaptureController");
    auto& camera = compositor.AddBehaviour<engine::Camera>();
    camera.cullingMask = 1 << layer;
    // Drawn only when a picture is composed.
    camera.SetEnabled(false);
    auto& capture = compositor.AddBehaviour<app::CaptureController>();
    capture.backImg = back.handle();
    capture.overlaySunny = sunny.handle();
    capture.overlayDust = dust.handle();
    controller.captureController = capture.handle();

    // The flash of a picture taken: on the UI layer, above every other canvas, so the user
    // sees it and the picture, drawn without the UI, never does.
    engine::GameObject& flashCanvas = scene.CreateObject("CaptureFlash");
    flashCanvas.SetLayer(scene.layers().NameToLayer("UI"));
    flashCanvas.AddBehaviour<engine::Canvas>().sortingOrder = 100;
    engine::Image& white = ImageObject(scene, flashCanvas, "FlashImg", fullScreen, {1.0f, 1.0f, 1.0f, 0.0f}, false);
    white.object().SetActive(false);
    auto& flash = flashCanvas.AddBehaviour<app::CaptureFlash>();
    flash.image = white.handle();
    capture.flash = flash.handle();
}

}  // namespace content
