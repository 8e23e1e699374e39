#pragma once
// Composes and saves a screenshot: the picture of the camera image with the diorama, shown
// in `backImg` under the overlay of the weather it was taken in, is drawn by the compositing
// camera on this object and saved as PNG into the gallery album "ARKelvaro" and the app's
// data folder, under a name made from the local date and time.

#include <cstdint>
#include <span>
#include <string>

#include "app/core/statuses.h"
#include "engine/core/scene.h"
#include "engine/ui/raw_image.h"

namespace app {

class CaptureController : public engine::BehaviourOf<CaptureController> {
public:
    // Scene-configured.
    engine::Ref<engine::GameObject> overlaySunny;
    engine::Ref<engine::GameObject> overlayDust;
    engine::Ref<engine::RawImage> backImg;

    static void Reflect(engine::TypeBuilder<CaptureController>& t);

    void ImgTaking(weatherStatus status);
    engine::Routine LoadImage(weatherStatus status);

    // "YYYYMMDD-hhmmss.png" of the local time; a name already taken in the data folder or
    // the gallery album gets "-2", "-3", ... before ".png".
    std::string PictureName() const;

private:
    void Save(std::span<const std::uint8_t> png);
};

}  // namespace app
