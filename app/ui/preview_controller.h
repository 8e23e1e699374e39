#pragma once
// The introduction shown over the main menu at start: one picture for each clip of the
// start-up narration, cross-fading as the narration moves on, then the whole screen fades
// out and removes itself, when the narration is over or the user closes it. Its toggle
// keeps it away on every later start ("SkipPreview"), saved only when the screen ends.

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/ui/sprite_type.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace app {

class SoundController;

class PreviewController : public engine::BehaviourOf<PreviewController> {
public:
    // Scene-configured.
    engine::Ref<engine::Image> baseImg;
    std::vector<std::shared_ptr<engine::Sprite>> showingImgs;

    engine::Ref<SoundController> sController;
    std::vector<engine::Ref<engine::Image>> imgs;
    std::vector<engine::Ref<engine::Text>> txts;
    std::vector<engine::Color> imgsColor;
    std::vector<engine::Color> txtsColor;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Toggle> appearanceTog;
    float swapTime = 0.5f;
    float fadeTime = 0.75f;
    int lastPhase = -1;

    static void Reflect(engine::TypeBuilder<PreviewController>& t);

    void Awake() override;
    void Update() override;

    // Ends the screen: saves the toggle, stops the narration and fades out. Acts once.
    void Ended();

private:
    engine::Routine SwapImage();
    engine::Routine FadeScreen();
    // The picture of a start-up clip; a sequence longer than the pictures keeps the last.
    std::shared_ptr<engine::Sprite> PictureOf(int phase) const;

    bool ended_ = false;
};

}  // namespace app
