#pragma once
// Captions: while a narration clip plays (start-up, paper, page or state narration),
// its words show in a strip on screen; they stay while a pause holds the clip and go
// with it. The how-to screen's toggle turns them off and on, remembered in the settings
// store under "Captions" (1 on, 0 off; a missing key reads on). The strip sits in one of
// three slots: under the preview screen's picture while that screen is open, at the top
// while a menu screen is open (whose buttons fill the lower edge), else over the scan
// screen's lower buttons.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace app {

class SoundController;

class CaptionController : public engine::BehaviourOf<CaptionController> {
public:
    // Scene-configured: the strip, its text, its two slots and the menu screens that
    // move it to the top one, the toggle (may be empty), and the words of each clip by
    // the clip's name, index for index.
    engine::Ref<engine::GameObject> captionCell;
    engine::Ref<engine::GameObject> scanSlot;
    engine::Ref<engine::GameObject> menuSlot;
    std::vector<engine::Ref<engine::GameObject>> menuCells;
    engine::Ref<engine::GameObject> previewSlot;
    engine::Ref<engine::GameObject> previewScreen;
    engine::Ref<engine::Text> captionText;
    engine::Ref<engine::Toggle> captionsToggle;
    std::vector<std::string> captionClips;
    std::vector<std::string> captionTexts;

    bool captionsOn = true;
    engine::Ref<SoundController> sController;

    static void Reflect(engine::TypeBuilder<CaptionController>& t);

    void Awake() override;
    void LateUpdate() override;

    // Turns the captions on or off and remembers the choice.
    void SetCaptions(bool on);

private:
    bool MenuShown() const;
    engine::GameObject& CurrentSlot() const;
    // The words of the clip named `clip`, or nullptr.
    const std::string* WordsOf(const std::string& clip) const;
};

}  // namespace app
