#include "content/main_scene.h"

#include "app/core/main_controller.h"
#include "app/core/object_locator.h"
#include "app/sound/sound_controller.h"
#include "app/tracking/dataset_loader.h"
#include "app/tracking/target_off_touch_manager.h"
#include "app/ui/ui_controller.h"
#include "content/camera_back_plane.h"
#include "content/narrator/narrator_figure.h"
#include "content/page_templates.h"
#include "content/ui/captions_builder.h"
#include "content/ui/labels.h"
#include "content/ui/capture_builder.h"
#include "content/ui/developer_panel_builder.h"
#include "content/ui/menu_builder.h"
#include "content/ui/preview_builder.h"
#include "content/ui/scan_hint_builder.h"
#include "content/ui/pause_icons.h"
#include "content/ui/scan_guide_builder.h"
#include "content/ui/theme.h"
#include "content/ui/sound_setup.h"
#include "content/ui_builder.h"
#include "engine/ar/tracker_service.h"
#include "engine/input/tap_gesture.h"
#include "engine/input/transform_gesture.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/keyboard_navigation.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

GameObject& Child(Scene& scene, GameObject& parent, const char* name, Vec3 position = Vec3(0.0f)) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(position);
    return o;
}

GameObject& CanvasObject(Scene& scene, const char* name, int sortingOrder) {
    GameObject& o = scene.CreateObject(name);
    o.AddBehaviour<engine::Canvas>().sortingOrder = sortingOrder;
    o.SetLayer(scene.layers().NameToLayer("UI"));
    return o;
}

// The screen overlay of the weather, under the UI: two stencils that never take touches,
// and the slot of the cover that each page's status slider brings. The clear day's is the
// sun's warm glow from the upper left corner; the dust day's a brown-grey haze over the
// whole screen, thickest near the ground.
GameObject& Overlay(Scene& scene) {
    GameObject& effect2D = CanvasObject(scene, "Effect2D", 0);
    auto& locator = effect2D.AddBehaviour<app::ObjectLocator>();
    engine::Image& sunny = ImageObject(scene, effect2D, "SunnyStencil",
                                       {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {1700.0f, 1700.0f}},
                                       {1.0f, 0.86f, 0.5f, 0.55f}, false);
    sunny.sprite = theme::GlowSprite("SunGlow");
    locator.sunnyStencil = sunny.object().handle();
    engine::Image& dust = ImageObject(scene, effect2D, "DustStencil", fullScreen, {0.56f, 0.49f, 0.42f, 0.72f}, false);
    dust.sprite = theme::GradientSprite("DustHaze", theme::white, theme::WithAlpha(theme::white, 0.75f));
    locator.dustStencil = dust.object().handle();
    GameObject& cover = UIObject(scene, effect2D, "CoverFull", fullScreen);
    cover.SetActive(false);
    locator.coverFull = cover.handle();
    return effect2D;
}

// The main UI object: the scan screen with its five buttons, and over it the menu
// screens.
GameObject& MainUI(Scene& scene) {
    GameObject& uiCell = CanvasObject(scene, "UICell", 1);
    GameObject& scanCell = UIObject(scene, uiCell, "ScanCell", fullScreen);
    BuildScanGuide(scene, scanCell);
    // Icons rather than words: the corner buttons are small and the app is not localised.
    IconButton(scene, scanCell, "btn_CloseScan", {{0.0f, 1.0f}, {0.0f, 1.0f}, {100.0f, -100.0f}, {128.0f, 128.0f}},
               theme::icon::close);
    IconButton(scene, scanCell, "btn_Home", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-100.0f, -100.0f}, {128.0f, 128.0f}},
               theme::icon::home);
    // Its face is one of the two pause icons, which the main controller swaps.
    ButtonObject(scene, scanCell, "btn_Pause", {{0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {128.0f, 128.0f}},
                 {1.0f, 1.0f, 1.0f, 1.0f});
    IconButton(scene, scanCell, "btn_SwapCam", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 100.0f}, {128.0f, 128.0f}},
               theme::icon::swapCamera);
    IconButton(scene, scanCell, "btn_Screenshot", {{1.0f, 0.0f}, {1.0f, 0.0f}, {-100.0f, 100.0f}, {128.0f, 128.0f}},
               theme::icon::camera);

    app::UIController& menu = BuildMenus(scene, uiCell, scanCell);
    BuildScanHint(scene, scanCell, menu);
    BuildPreviewScreen(scene, uiCell);

    // Escape leaves the top screen: a help popup, the how-to, the preview, the page, then
    // scanning; on the main menu none of these can be reached, and it does nothing.
    auto& keys = scene.Service<engine::KeyboardNavigation>();
    keys.cancelNames = {"btn_Close",     "btn_Confirm",   "btn_HowtoClose", "btn_PreviewClose",
                        "btn_CloseScan", "btn_Home",  "btn_ClosePre"};
    keys.focusColor = theme::leaf;
    // The developer panel's unlock stays hidden from the keyboard as from the eye.
    keys.skippedNames = {"btn_DevUnlock"};
    return uiCell;
}

}  // namespace

void BuildMainScene(Scene& scene) {
    scene.BeginLoad();

    // First in the scene: the AR camera is the scene's main camera. It sits at the
    // origin looking along +Z.
    GameObject& camera = scene.CreateObject("ARCamera");
    // A page held up to a phone may be a hand's width away: its diorama must not be clipped.
    camera.AddBehaviour<engine::Camera>().nearClipPlane = 0.05f;
    scene.Service<engine::TrackerService>().SetArCamera(&camera);
    BuildCameraBackPlane(camera);
    // No jagged edges on the dioramas' slopes and thin parts.
    scene.Service<engine::RenderSystem>().SetScreenAntiAliasing(4);

    const PageTemplates templates = BuildPageTemplates(scene);
    // The app's bodies are the field's centimetre vegetables: at 60 steps a second one
    // that lands crosses more than its size in a step.
    scene.Service<engine::PhysicsWorld>().SetFixedTimeStep(1.0f / 240.0f);

    BuildSoundController(scene);

    GameObject& uiCell = MainUI(scene);
    GameObject& effect2D = Overlay(scene);

    // Where a diorama stands before any target has been seen: in front of the camera,
    // a little farther than a page held up to it.
    const Vec3 inFront{0.0f, -0.045f, 0.6f};
    GameObject& makingCell = scene.CreateObject("MakingCell");
    makingCell.transform().SetPosition(inFront);

    // The off-target anchor below its tilt pivot. The pivot's yaw of 90 degrees turns its
    // local Z axis across the view, so its tilt (local Z, kept between -90 and -5 degrees)
    // leans the diorama's top towards the camera.
    GameObject& pivot = scene.CreateObject("TargetOffPivot");
    pivot.transform().SetPosition(inFront);
    pivot.transform().SetLocalEulerAngles({0.0f, 90.0f, -30.0f});
    GameObject& targetOffCell = Child(scene, pivot, "TargetOffCell");
    // The touch area: found by the gestures' ray casts, passed through by falling vegetables.
    auto& touchArea = targetOffCell.AddBehaviour<engine::SphereCollider>();
    touchArea.radius = 0.5f;
    touchArea.SetIsTrigger(true);
    auto& tap = targetOffCell.AddBehaviour<engine::TapGesture>();
    // One finger drags (turn and tilt), two pinch (scale): one gesture for each.
    auto& rotate = targetOffCell.AddBehaviour<engine::TransformGesture>();
    rotate.scaling = false;
    auto& pinch = targetOffCell.AddBehaviour<engine::TransformGesture>();
    pinch.translation = false;
    auto& touch = targetOffCell.AddBehaviour<app::TargetOffTouchManager>();
    touch.tapGesture = tap.handle();
    touch.rotateGesture = rotate.handle();
    touch.scaleGesture = pinch.handle();

    GameObject& invisibleCell = scene.CreateObject("InvisibleCell");

    GameObject& controllerObject = scene.CreateObject("MainController");
    // The dioramas are authored 0.28 m wide; on the page they stand on the 16 cm picture,
    // filling about 80% of its width.
    Child(scene, controllerObject, "DatasetLoader").AddBehaviour<app::DatasetLoader>().targetScale = 0.46f;
    auto& controller = controllerObject.AddBehaviour<app::MainController>();
    controller.effect2D = effect2D.handle();
    controller.uiCell = uiCell.handle();
    controller.makingCell = makingCell.handle();
    controller.targetOffCell = targetOffCell.handle();
    controller.invisibleCell = invisibleCell.handle();
    controller.effect3D = templates.effect3D->handle();
    controller.airportScene = templates.airportScene->handle();
    controller.parkScene = templates.parkScene->handle();
    controller.fieldScene = templates.fieldScene->handle();
    controller.effectRemoving = templates.effectRemoving->handle();
    controller.effectSlider = templates.effectSlider->handle();
    controller.effectTimer = templates.effectTimer->handle();
    controller.explanePrefab = templates.explanePrefab->handle();
    BuildDeveloperPanel(scene, *scene.FindFirst<app::UIController>(), controller);
    BuildCapture(scene, controller, camera);
    const PauseIcons pauseIcons = DrawPauseIcons();
    controller.pauseSpr = pauseIcons.pause;
    controller.resumeSpr = pauseIcons.resume;
    uiCell.Find("ScanCell/btn_Pause")->GetBehaviour<engine::Image>()->sprite = pauseIcons.pause;
    controller.characterAnimator = BuildNarrator(scene, effect2D).handle();
    BuildCaptions(scene, *uiCell.GetBehaviour<app::UIController>());

    scene.EndLoad();
}

}  // namespace content
