#include "content/main_scene.h"

#include "app/core/main_controller.h"
#include "app/core/object_locator.h"
#include "app/sound/sound_controller.h"
#include "app/tracking/dataset_loader.h"
#include "app/tracking/target_off_touch_manager.h"
#include "app/ui/ui_controller.h"
#include "content/page_templates.h"
#include "content/ui/labels.h"
#include "content/ui/menu_builder.h"
#include "content/ui/sound_setup.h"
#include "content/ui_builder.h"
#include "engine/ar/tracker_service.h"
#include "engine/input/tap_gesture.h"
#include "engine/input/transform_gesture.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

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

// The screen overlay of the weather, under the UI: two full-screen stencils that never
// take touches, and the slot of the cover that each page's status slider brings.
GameObject& Overlay(Scene& scene) {
    GameObject& effect2D = CanvasObject(scene, "Effect2D", 0);
    auto& locator = effect2D.AddBehaviour<app::ObjectLocator>();
    locator.sunnyStencil = ImageObject(scene, effect2D, "SunnyStencil", fullScreen, {1.0f, 0.95f, 0.8f, 0.2f}, false)
                               .object().handle();
    locator.dustStencil = ImageObject(scene, effect2D, "DustStencil", fullScreen, {0.6f, 0.55f, 0.45f, 0.65f}, false)
                              .object().handle();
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
    // Symbols rather than words: the corner buttons are small and the app is not localised.
    LabelledButton(scene, scanCell, "btn_CloseScan", {{0.0f, 1.0f}, {0.0f, 1.0f}, {110.0f, -110.0f}, {140.0f, 140.0f}},
                   "\u2715");
    LabelledButton(scene, scanCell, "btn_Home", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-110.0f, -110.0f}, {140.0f, 140.0f}},
                   "\u2302");
    LabelledButton(scene, scanCell, "btn_Pause", {{0.0f, 0.0f}, {0.0f, 0.0f}, {110.0f, 110.0f}, {140.0f, 140.0f}},
                   "\u2016");
    LabelledButton(scene, scanCell, "btn_SwapCam", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 110.0f}, {140.0f, 140.0f}},
                   "\u21c4");
    LabelledButton(scene, scanCell, "btn_Screenshot", {{1.0f, 0.0f}, {1.0f, 0.0f}, {-110.0f, 110.0f}, {140.0f, 140.0f}},
                   "\u25c9");

    BuildMenus(scene, uiCell, scanCell);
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

    const PageTemplates templates = BuildPageTemplates(scene);

    BuildSoundController(scene);

    GameObject& uiCell = MainUI(scene);
    GameObject& effect2D = Overlay(scene);

    // Where a diorama stands before any target has been seen: in front of the camera,
    // a little farther than a page held up to it.
    const Vec3 inFront{0.0f, -0.05f, 0.7f};
    GameObject& makingCell = scene.CreateObject("MakingCell");
    makingCell.transform().SetPosition(inFront);

    // The off-target anchor below its tilt pivot. The pivot's yaw of 90 degrees turns its
    // local Z axis across the view, so its tilt (local Z, kept between -90 and -5 degrees)
    // leans the diorama's top towards the camera.
    GameObject& pivot = scene.CreateObject("TargetOffPivot");
    pivot.transform().SetPosition(inFront);
    pivot.transform().SetLocalEulerAngles({0.0f, 90.0f, -30.0f});
    GameObject& targetOffCell = Child(scene, pivot, "TargetOffCell");
    targetOffCell.AddBehaviour<engine::SphereCollider>().radius = 0.5f;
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
    Child(scene, controllerObject, "DatasetLoader").AddBehaviour<app::DatasetLoader>();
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

    scene.EndLoad();
}

}  // namespace content
