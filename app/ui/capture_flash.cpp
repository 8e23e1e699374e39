/*
 * Flash resets the clock and shows the image; Update then lowers its alpha linearly and hides it
 * at zero.
 */
#include "app/ui/capture_flash.h"

#include <algorithm>

namespace app {

void CaptureFlash::Flash() {
    elapsed_ = 0.0f;
    image->color.a = startAlpha;
    image->object().SetActive(true);
}

void CaptureFlash::Update() {
    if (!image || !image->object().activeSelf()) return;
    elapsed_ += scene().time().deltaTime;
    // Halfway through, left is 0.5 and the default alpha 0.425.
    const float left = std::max(0.0f, 1.0f - elapsed_ / duration);
    image->color.a = startAlpha * left;
    if (left == 0.0f) image->object().SetActive(false);
}

}  // namespace app
