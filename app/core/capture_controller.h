#pragma once
// Composes and saves a screenshot: the picture of the camera image with the diorama under
// the overlay of the weather it was taken in, drawn by the compositing camera on this
// object, is saved as PNG into the gallery album "ARKelvaro" and the app's data folder,
// under a name made from the local date and time. The picture is composed on the frame
// thread; encoding and writing run on the picture saver's worker, whose log lines come
// back into the scene's log at the end of a frame. Headless runs wait for each save before
// the frame that queued it ends, so their files are there when a check looks.
//
// The button's picture is the main camera's render before its UI (the layer "UI" holds
// the canvases), copied out of the frame's own render where the frames' backend draws
// pictures (the window), else out of a render at once with the picture backend (headless).
// The compositing camera draws the overlay over it in the same target, in the same render,
// and the target is read back once. A picture loaded from a file
// (ImgTaking) is shown in `backImg` and composed under the overlay.

#include <memory>
#include <set>
#include <string>

#include "app/core/picture_saver.h"
#include "app/core/statuses.h"
#include "app/ui/capture_flash.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/ui/raw_image.h"

namespace app {

class CaptureController : public engine::BehaviourOf<CaptureController> {
public:
    // Scene-configured.
    engine::Ref<engine::GameObject> overlaySunny;
    engine::Ref<engine::GameObject> overlayDust;
    engine::Ref<engine::RawImage> backImg;
    engine::Ref<CaptureFlash> flash;  // shown as each picture is taken

    static void Reflect(engine::TypeBuilder<CaptureController>& t);

    // Composes "TempScreen.png" of the data folder (removed in every case) and saves it.
    void ImgTaking(weatherStatus status);
    engine::Routine LoadImage(weatherStatus status);

    // Composes `picture` in `backImg` under the weather's overlay and queues its save.
    void TakePicture(std::shared_ptr<engine::Texture> picture, weatherStatus status);
    // Takes a picture of what `camera` shows without the UI, composes it under the
    // weather's overlay and queues its save (within this frame, or at the next one when it
    // is copied from this frame's render).
    void TakePictureOf(engine::Camera& camera, weatherStatus status);

    // "YYYYMMDD-hhmmss.png" of the local time; a name already taken in the data folder or
    // the gallery album, or by a picture still being saved, gets "-2", "-3", ... before ".png".
    std::string PictureName() const;

    // Hands the finished saves' log lines to the scene's log (waiting for them first in
    // headless runs).
    void LateUpdate() override;
    // Finishes every queued save.
    void OnDestroy() override;

private:
    engine::Routine FinishCopiedPicture(engine::Ref<engine::Camera> camera, std::shared_ptr<engine::RenderTarget> target);
    // Sets the compositing camera to draw the overlay of `status` over the picture in
    // `target`, after cameras of `afterDepth`; EndComposing gives back its settings.
    void BeginComposing(const std::shared_ptr<engine::RenderTarget>& target, weatherStatus status, float afterDepth);
    void EndComposing();
    // The composed picture in `target`, read back as RGB and kept in `backImg`.
    std::shared_ptr<engine::Texture> ReadPicture(const std::shared_ptr<engine::RenderTarget>& target);
    void ShowOverlay(weatherStatus status);
    void QueueSave(std::shared_ptr<const engine::Texture> picture);
    // The screen-sized target pictures are taken in, kept from picture to picture.
    const std::shared_ptr<engine::RenderTarget>& PictureTarget();
    void DrainFinishedSaves();

    std::shared_ptr<engine::RenderTarget> pictureTarget_;
    // The compositing camera's own settings while it composes.
    struct Composing {
        engine::CameraClearFlags clearFlags = engine::CameraClearFlags::solidColor;
        float depth = 0.0f;
        bool backShown = true;
    } composing_;
    // Presses waiting for the picture copied out of the frame's render.
    int copiesAwaited_ = 0;

    std::shared_ptr<PictureSaver> saver_;  // made at the first picture
    std::set<std::string> namesInFlight_;
};

}  // namespace app
