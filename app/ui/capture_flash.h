#pragma once
// The feedback of a picture taken: a white image over the whole screen, on the UI layer
// (so never in the picture), that fades out over `duration` seconds and then hides.

#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace app {

class CaptureFlash : public engine::BehaviourOf<CaptureFlash> {
public:
    engine::Ref<engine::Image> image;
    float duration = 0.3f;
    float startAlpha = 0.85f;

    // Starts the flash again from full strength.
    void Flash();
    void Update() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace app
