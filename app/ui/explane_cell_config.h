#pragma once
// Configures and runs one help popup: the basic help over the scan screen (mode 0) or the
// slider help inside a page's status slider (mode 1). A popup shows itself once unless the
// user asked not to see it again, and its show-help button, which stays on screen while the
// panel is hidden, brings it back in a larger on-demand layout. While a slider help is open
// the slider's value is held still.

#include <array>

#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/ui/sprite_type.h"
#include "engine/ui/image.h"

namespace app {

class ChangeStatusSlider;
class SoundController;

class ExplaneCellConfig : public engine::BehaviourOf<ExplaneCellConfig> {
public:
    // The panel: the object that carries this behaviour.
    engine::Ref<engine::GameObject> explaneCell;
    engine::Ref<engine::GameObject> baseWhiteCell;
    engine::Ref<engine::GameObject> imageResizeCell;
    engine::Ref<engine::GameObject> secondWhiteCell;
    std::array<engine::Ref<engine::Image>, 3> imgCell;
    std::shared_ptr<engine::Sprite> basic;
    std::shared_ptr<engine::Sprite> airport;
    std::shared_ptr<engine::Sprite> park1;
    std::shared_ptr<engine::Sprite> park2;
    std::shared_ptr<engine::Sprite> field;
    engine::Ref<engine::GameObject> confirmBtn;
    engine::Ref<engine::GameObject> dontShowBtn;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::GameObject> openButton;
    // Set right after creation for a popup that starts hidden.
    bool deactivateImmadiate = false;
    engine::Ref<SoundController> sController;
    engine::Ref<ChangeStatusSlider> scriptParent;
    float valueLock = 0.0f;
    // 0 basic help, 1 slider help; 2 (park) and 3 (field) only when scene data sets them
    // on a popup outside a slider.
    int mod = 0;

    static void Reflect(engine::TypeBuilder<ExplaneCellConfig>& t);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Hides the panel now and, through the settings store, on every later creation of a
    // popup of the same mode.
    void DontShowAgain();

private:
    void SetPictures();
    void WireButtons(engine::GameObject& uiCell);
    void Hide();
    void ShowOnDemand();
};

}  // namespace app
