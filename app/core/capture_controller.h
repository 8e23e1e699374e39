#pragma once
// Composes and saves a screenshot: the picture of the camera image with the diorama, shown
// in `backImg` under the overlay of the weather it was taken in, is drawn by the compositing
// camera on this object and saved as PNG into the gallery album "ARKelvaro" and the app's
// data folder, under a name made from the local date and time. The picture is composed on
// the frame thread; encoding and writing run on the picture saver's worker, whose log lines
// come back into the scene's log at the end of a frame. Headless runs wait for each save
// before the frame that queued it ends, so their files are there when a check looks.

#include <memory>
#include <set>
#include <string>

#include "app/core/picture_saver.h"
#include "app/core/statuses.h"
#include "app/ui/capture_flash.h"
#include "engine/core/scene.h"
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

    // Composes a picture of the main camera under the weather's overlay and queues its save.
    void TakePicture(std::shared_ptr<engine::Texture> picture, weatherStatus status);

    // "YYYYMMDD-hhmmss.png" of the local time; a name already taken in the data folder or
    // the gallery album, or by a picture still being saved, gets "-2", "-3", ... before ".png".
    std::string PictureName() const;

    // Hands the finished saves' log lines to the scene's log (waiting for them first in
    // headless runs).
    void LateUpdate() override;
    // Finishes every queued save.
    void OnDestroy() override;

private:
    void DrainFinishedSaves();

    std::shared_ptr<PictureSaver> saver_;  // made at the first picture
    std::set<std::string> namesInFlight_;
};

}  // namespace app
