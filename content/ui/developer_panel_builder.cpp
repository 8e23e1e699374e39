/*
 * Adds the developer controls to a finished main menu and wires them to the main controller. Taps
 * on the title and an animation event both reach the controller by method name, so renaming those
 * methods means changing the strings here. The main cell and an object called "Title" must exist
 * before the call. The row is built active but in a fully transparent colour.
 */
#include "content/ui/developer_panel_builder.h"

#include <memory>

#include "content/ui/labels.h"
#include "engine/anim/animator.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};

// Prepares the mode button once, at the controller's first frame, as scene data does.
std::shared_ptr<engine::AnimatorController> PanelSetup() {
    // Played once: a looping clip would send the event again every 0.1 seconds.
    auto clip = std::make_shared<engine::AnimationClip>("DeveloperPanelSetup", 0.1f, engine::ClipWrap::once);
    clip->AddEvent(0.0f, "Temp_SetSliderBtn");
    auto c = std::make_shared<engine::AnimatorController>("DeveloperPanel");
    c->AddState("Setup", clip);
    return c;
}

}  // namespace

void BuildDeveloperPanel(engine::Scene& scene, app::UIController& menu, app::MainController& controller) {
    GameObject& mainCell = *menu.mainCell;
    GameObject& title = *scene.FindObject("Title");

    // The title itself takes the taps: a developer tries the app's name first.
    engine::Button& unlock = ButtonObject(scene, title, "btn_DevUnlock", fullScreen, clear);
    unlock.onClick.AddPersistentCall(controller.handle(), "UnlockDeveloper");

    GameObject& panel = UIObject(scene, mainCell, "DevPanel", Centred(0.0f, 410.0f, 960.0f, 110.0f));
    engine::Button& mode = ButtonObject(scene, panel, "btn_TempSlider",
                                        {{0.0f, 0.0f}, {0.0f, 1.0f}, {150.0f, 0.0f}, {300.0f, 0.0f}}, clear);
    // The button cannot be seen yet, so its face starts out catching no taps.
    mode.object().GetBehaviour<engine::Image>()->raycastTarget = false;
    Label(scene, mode.object(), "Label", fullScreen, "Slider mode", 40, clear);
    // Shifted by 160 and narrowed by 320, the text starts at 320, just clear of the mode button
    // that ends at 300, and runs to the row's right edge.
    engine::Text& info = Label(scene, panel, "DevInfo", {{0.0f, 0.0f}, {1.0f, 1.0f}, {160.0f, 0.0f}, {-320.0f, 0.0f}},
                               "", 40, clear);

    controller.tempDevUnlock = unlock.handle();
    controller.tempSliderChangable = mode.handle();
    controller.tempSliderTextInfo = info.handle();
    controller.tempSliderChangableParent = panel.handle();
    controller.tempUnlockDev = "Taps to the developer panel: #";
    controller.tempInfoZero = "Slider mode 0: the standard slider";
    controller.tempInfoOne = "Slider mode 1: the test slider";
    controller.tempColorZero = {0.31f, 0.659f, 0.878f, 1.0f};  // sky
    controller.tempColorOne = {1.0f, 0.784f, 0.271f, 1.0f};    // sun
    controller.tempColorTwo = {0.612f, 0.482f, 0.357f, 1.0f};  // dust
    // Added last, so the handles, texts and colours above are in place before the setup clip can
    // run.
    controller.object().AddBehaviour<engine::Animator>(PanelSetup());
}

}  // namespace content
