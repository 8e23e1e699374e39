#include "content/main_scene.h"

#include "app/core/main_controller.h"
#include "app/core/object_locator.h"
#include "app/sound/sound_controller.h"
#include "app/tracking/target_off_touch_manager.h"
#include "app/ui/ui_controller.h"
#include "content/page_templates.h"
#include "engine/render/camera.h"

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

// The screen overlay of the weather: two full-screen stencils and the slot of the
// cover that each page's status slider brings.
GameObject& Overlay(Scene& scene) {
    GameObject& effect2D = scene.CreateObject("Effect2D");
    auto& locator = effect2D.AddBehaviour<app::ObjectLocator>();
    locator.sunnyStencil = Child(scene, effect2D, "SunnyStencil").handle();
    locator.dustStencil = Child(scene, effect2D, "DustStencil").handle();
    GameObject& cover = Child(scene, effect2D, "CoverFull");
    cover.SetActive(false);
    locator.coverFull = cover.handle();
    return effect2D;
}

// The main UI object: the scan screen with its five buttons under the menu screens,
// which draw over it.
GameObject& MainUI(Scene& scene) {
    GameObject& uiCell = scene.CreateObject("UICell");
    GameObject& scanCell = Child(scene, uiCell, "ScanCell");
    for (const char* name : {"btn_CloseScan", "btn_Home", "btn_Pause", "btn_SwapCam", "btn_Screenshot"}) {
        Child(scene, scanCell, name);
    }
    GameObject& mainCell = Child(scene, uiCell, "MainCell");
    GameObject& bookPrevCell = Child(scene, uiCell, "BookPrevCell");
    bookPrevCell.SetActive(false);
    auto& menu = uiCell.AddBehaviour<app::UIController>();
    menu.mainCell = mainCell.handle();
    menu.scanCell = scanCell.handle();
    menu.bookPrevCell = bookPrevCell.handle();
    return uiCell;
}

}  // namespace

void BuildMainScene(Scene& scene) {
    scene.BeginLoad();

    // First in the scene: the AR camera is the scene's main camera. It sits at the
    // origin looking along +Z.
    GameObject& camera = scene.CreateObject("ARCamera");
    camera.AddBehaviour<engine::Camera>();

    const PageTemplates templates = BuildPageTemplates(scene);

    GameObject& sound = scene.CreateObject("SoundController");
    sound.AddBehaviour<app::SoundController>();

    GameObject& uiCell = MainUI(scene);
    GameObject& effect2D = Overlay(scene);

    // Where a diorama stands before any target has been seen: in front of the camera.
    GameObject& makingCell = scene.CreateObject("MakingCell");
    makingCell.transform().SetPosition({0.0f, -0.5f, 4.0f});

    // The off-target anchor below its tilt pivot. The pivot's yaw of 90 degrees turns its
    // local Z axis across the view, so its tilt (local Z, kept between -90 and -5 degrees)
    // leans the diorama's top towards the camera.
    GameObject& pivot = scene.CreateObject("TargetOffPivot");
    pivot.transform().SetPosition({0.0f, -0.5f, 4.0f});
    pivot.transform().SetLocalEulerAngles({0.0f, 90.0f, -30.0f});
    GameObject& targetOffCell = Child(scene, pivot, "TargetOffCell");
    targetOffCell.AddBehaviour<app::TargetOffTouchManager>();

    GameObject& invisibleCell = scene.CreateObject("InvisibleCell");

    GameObject& controllerObject = scene.CreateObject("MainController");
    Child(scene, controllerObject, "DatasetLoader");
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
