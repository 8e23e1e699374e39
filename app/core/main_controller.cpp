/*
 * Keeps the scene in step with two values, `page` and `weather`. Buttons and other code only write
 * them; Update compares them with the copies from the last frame and does the work. A new page
 * tears down the old parts and builds diorama, slider and weather effect, in that order, while a
 * change of weather alone only switches parts already built. Update then refreshes, in each frame,
 * what depends on the camera, the tracking and the diorama's tilt.
 */
#include "app/core/main_controller.h"

#include "app/core/capture_controller.h"
#include "app/core/diorama.h"
#include "app/core/object_locator.h"
#include "app/core/page_table.h"
#include "app/scenes/park/particle_layer.h"
#include "app/sound/sound_controller.h"
#include "app/tracking/target_off_touch_manager.h"
#include "app/tracking/trackable_handler.h"
#include "app/ui/change_status_slider.h"
#include "app/ui/explane_cell_config.h"
#include "app/ui/ui_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace app {

using engine::GameObject;
using engine::Ref;

void MainController::Reflect(engine::TypeBuilder<MainController>& t) {
    t.Field("weather", &MainController::weather);
    t.Field("page", &MainController::page);
    t.Field("weatherPrev", &MainController::weatherPrev);
    t.Field("pagePrev", &MainController::pagePrev);
    t.Field("effect2D", &MainController::effect2D);
    t.Field("uiCell", &MainController::uiCell);
    t.Field("makingCell", &MainController::makingCell);
    t.Field("targetOffCell", &MainController::targetOffCell);
    t.Field("invisibleCell", &MainController::invisibleCell);
    t.Field("effect3D", &MainController::effect3D);
    t.Field("airportScene", &MainController::airportScene);
    t.Field("parkScene", &MainController::parkScene);
    t.Field("fieldScene", &MainController::fieldScene);
    t.Field("effectRemoving", &MainController::effectRemoving);
    t.Field("effectSlider", &MainController::effectSlider);
    t.Field("effectTimer", &MainController::effectTimer);
    t.Field("explanePrefab", &MainController::explanePrefab);
    t.Field("touchManager", &MainController::touchManager);
    t.Field("offTarget", &MainController::offTarget);
    t.Field("isPagePressed", &MainController::isPagePressed);
    t.Field("isPaused", &MainController::isPaused);
    t.Field("effectCell", &MainController::effectCell);
    t.Field("pageCell", &MainController::pageCell);
    t.Field("changingCell", &MainController::changingCell);
    t.Field("explaneCell", &MainController::explaneCell);
    t.Field("baseExplaneCell", &MainController::baseExplaneCell);
    t.Field("uController", &MainController::uController);
    t.Field("sController", &MainController::sController);
    t.Field("closeBtn", &MainController::closeBtn);
    t.Field("homeBtn", &MainController::homeBtn);
    t.Field("pauseBtn", &MainController::pauseBtn);
    t.Field("swapBtn", &MainController::swapBtn);
    t.Field("screenBtn", &MainController::screenBtn);
    t.Field("ifPlayed", &MainController::ifPlayed);
    t.Field("tweakDuration", &MainController::tweakDuration);
    t.Field("tweakObjectDuration", &MainController::tweakObjectDuration);
    t.ReadOnly("tweakCoroutine", &MainController::tweakCoroutine);
    t.Field("pauseSpr", &MainController::pauseSpr);
    t.Field("resumeSpr", &MainController::resumeSpr);
    t.ReadOnly("pageAnims", &MainController::pageAnims);
    t.ReadOnly("animSpeeds", &MainController::animSpeeds);
    t.ReadOnly("saveVelo", &MainController::saveVelo);
    t.ReadOnly("saveAngVelo", &MainController::saveAngVelo);
    t.Field("characterAnimator", &MainController::characterAnimator);
    t.ReadOnly("characterCoroutine", &MainController::characterCoroutine);

    // WeatherSetting has two overloads; the cast selects the one that takes a status.
    t.Op("WeatherSetting", static_cast<void (MainController::*)(weatherStatus)>(&MainController::WeatherSetting));
    t.Op("CreateBaseExplane", &MainController::CreateBaseExplane);
    t.Op("CreateBaseBack", &MainController::CreateBaseBack);
    t.Op("DestroyBaseExplane", &MainController::DestroyBaseExplane);
    t.Op("ARScanActivation", &MainController::ARScanActivation);
    t.Op("OffTarget", &MainController::OffTarget);
    t.Op("ObjectTweak", &MainController::ObjectTweak);
    t.Op("PauseProgress", &MainController::PauseProgress);
    t.Op("PlayCharacterCoroutine", &MainController::PlayCharacterCoroutine);
    t.Op("SwapCamera", &MainController::SwapCamera);
    t.Op("Screenshot", &MainController::Screenshot);
    ReflectDeveloperPanel(t);
    t.Field("captureController", &MainController::captureController);
    ReflectCameraSwap(t);
}

void MainController::Awake() {
    // When the search finds nothing, a handle set by the scene data is kept.
    if (auto* ui = scene().FindFirst<UIController>()) uController = ui->handle();
    if (auto* sound = scene().FindFirst<SoundController>()) sController = sound->handle();
    WireButtons();
}

// Finds the buttons by object name under `uiCell`, so renaming one in the scene disconnects it
// here. Disabled buttons are passed over, and of two with the same name the later one found wins.
void MainController::WireButtons() {
    for (engine::Button* button : uiCell->GetBehavioursInChildren<engine::Button>()) {
        if (!button->enabled()) continue;
        const std::string& name = button->object().name();
        if (name == "btn_CloseScan") closeBtn = button->handle();
        if (name == "btn_Home") homeBtn = button->handle();
        if (name == "btn_Pause") pauseBtn = button->handle();
        if (name == "btn_SwapCam") swapBtn = button->handle();
        if (name == "btn_Screenshot") screenBtn = button->handle();
    }
    // Through a handle: a button that outlives the controller faults visibly instead of
    // calling into freed memory.
    const Ref<MainController> self = handle();
    // Close, home and pause must exist, as they are used unchecked; the swap and screenshot
    // buttons may be absent.
    closeBtn->onClick.AddListener([self] { self->CloseScanClicked(); });
    homeBtn->onClick.AddListener([self] { self->HomeClicked(); });
    pauseBtn->onClick.AddListener([self] { self->PauseClicked(); });
    if (swapBtn) swapBtn->onClick.AddListener([self] { self->SwapCamera(); });
    if (screenBtn) screenBtn->onClick.AddListener([self] { self->Screenshot(); });
    // Hidden until UpdateOffTargetState finds something in the off-target cells.
    closeBtn->object().SetActive(false);
}

void MainController::Start() {
    // No page is built yet; WeatherSetting turns this on with the first one.
    effect2D.Require<ObjectLocator>().dustStencil->SetActive(false);
}

void MainController::Update() {
    // Taken as seen first: a page whose building faults is not built again every frame.
    const bool pageChanged = pagePrev != page;
    const bool weatherChanged = weatherPrev != weather;
    weatherPrev = weather;
    pagePrev = page;
    if (pageChanged) {
        // WeatherSetting needs the `makingCell` that PageSetting may have changed, so the order
        // matters. A weather change in the same frame is overridden, because a new page starts
        // sunny.
        PageSetting();
        WeatherSetting();
        PlayCharacterCoroutine();
    } else if (pageCell && weatherChanged) {
        // Without a diorama a weather change is only noted in `weatherPrev`, and nothing is
        // switched.
        WeatherSetting(weather);
        PlayCharacterCoroutine();
    }

    // These run after any rebuild, so a page built in this frame is already covered by them.
    FaceParticleLayersToCamera();
    UpdateOffTargetState();
    UpdateGravityAndPause();
    UpdateFrontCamTexture();
}

void MainController::FaceParticleLayersToCamera() {
    if (!effectCell) return;
    effectCell->GetBehavioursInChildren(particleLayers_);
    if (particleLayers_.empty()) return;
    // The AR camera is the scene's first camera; the others render off-screen pictures.
    const engine::Camera* camera = scene().FindFirst<engine::Camera>();
    if (camera == nullptr) return;
    const engine::Quat rotation = camera->transform().rotation();
    // All layers take the camera's own rotation, so they lie parallel to its picture plane instead
    // of each turning towards the camera's position.
    for (ParticleLayer* layer : particleLayers_) layer->transform().SetRotation(rotation);
}

// Derives the off-target state anew from the hierarchy in each frame: a child under either cell is
// enough. This overrides the `offTarget = false` set while building.
void MainController::UpdateOffTargetState() {
    if (targetOffCell->childCount() > 0 || invisibleCell->childCount() > 0) {
        offTarget = true;
        closeBtn->object().SetActive(true);
        if (effectCell && weather == weatherStatus::sunny) {
            // Done only in sunny weather, and set again in each frame as long as the content is
            // off target.
            effectCell.Require<ObjectLocator>().sunnyStencil->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
        }
    } else {
        offTarget = false;
        closeBtn->object().SetActive(false);
    }
}

// Scales the diorama's up axis by -981: upright, (0, 1, 0) gives (0, -981, 0), and tipped on its
// side, (1, 0, 0) gives (-981, 0, 0).
void MainController::UpdateGravityAndPause() {
    // Things fall towards the diorama's floor, however the page is held; without a
    // diorama gravity keeps its last direction.
    if (pageCell) scene().Service<engine::PhysicsWorld>().SetGravity(pageCell->transform().up() * -981.0f);
    pauseBtn->object().SetActive(static_cast<bool>(pageCell));
}

// Tears down the previous page, then builds the one named by `page`, if it has a row in the page
// table. Update is the caller that notices the change, and WeatherSetting has to follow to replace
// the weather effect.
void MainController::PageSetting() {
    if (pageCell) {
        // The call the pause button makes while paused, made before the diorama it concerns is
        // destroyed.
        if (isPaused) PauseProgress(true);
        scene().Destroy(*pageCell);
        // A page that replaces another is built under `targetOffCell`; a first page uses
        // `makingCell` as it stands.
        makingCell = targetOffCell;
    }
    if (changingCell) scene().Destroy(*changingCell);
    if (explaneCell) scene().Destroy(*explaneCell);
    // Stopped before anything new is built, so a tween begun for the old page does not run on into
    // the next.
    StopRoutine(tweakCoroutine);
    if (touchManager) touchManager->ReturnImmadiate();
    if (baseExplaneCell) {
        ExplaneCellConfig& config = baseExplaneCell.Require<ExplaneCellConfig>();
        if (config.explaneCell->activeSelf()) config.explaneCell->SetActive(false);
        // The explanation can be opened only while no page is shown.
        config.openButton->SetActive(page == pageStatus::none);
    }
    ifPlayed.fill(false);

    const PageRow* row = FindPage(page);
    // A page without a row ends here, with the old parts removed and nothing built.
    if (row == nullptr) return;
    // Each part is checked as soon as it is built, so a faulty template stops the
    // build before anything comes to depend on the part it lacks.
    pageCell = scene().Instantiate(*(this->*row->dioramaTemplate), &*makingCell).handle();
    // The row names a member of this class rather than an object, so one piece of code builds
    // every page from whichever template the scene has put in that member.
    Diorama& diorama = pageCell.Require<Diorama>();
    changingCell = scene().Instantiate(*(this->*row->sliderTemplate), &*effect2D).handle();
    ChangeStatusSlider& statusSlider = changingCell.Require<ChangeStatusSlider>();
    changingCell->SetAsFirstSibling();
    ObjectTweak(0.0f);
    // Set before PageBuilt, so the diorama receives a slider that already knows its controller.
    statusSlider.controller = handle();
    diorama.PageBuilt(handle(), statusSlider.handle());
    offTarget = false;
}

// Rebuilds the weather effect for a new page, or removes it when there is none. It expects
// PageSetting to have run, as the effect goes under the same `makingCell` as the diorama.
void MainController::WeatherSetting() {
    if (effectCell) scene().Destroy(*effectCell);
    ObjectLocator& overlay = effect2D.Require<ObjectLocator>();
    if (page != pageStatus::none) {
        effectCell = scene().Instantiate(*effect3D, &*makingCell).handle();
        // The overlay's `dustStencil` stays on for as long as the page does; later weather changes
        // switch only `coverFull` above.
        overlay.dustStencil->SetActive(true);
        overlay.coverFull->SetActive(true);
        ObjectLocator& locator = effectCell.Require<ObjectLocator>();
        locator.sunnyStencil->SetActive(true);
        locator.dustStencil->SetActive(false);
        weather = weatherStatus::sunny;
        // Set along with `weather`, so the next Update does not take this reset for a change.
        weatherPrev = weatherStatus::sunny;
    } else {
        overlay.dustStencil->SetActive(false);
        overlay.coverFull->SetActive(false);
    }
    offTarget = false;
}

// Works from the member `weather`, so that has to be set first; the argument only selects this
// overload. Both the effect cell and, on a page, the diorama must already exist.
void MainController::WeatherSetting(weatherStatus) {
    ObjectLocator& overlay = effect2D.Require<ObjectLocator>();
    ObjectLocator& effect = effectCell.Require<ObjectLocator>();
    const bool dust = weather == weatherStatus::dust;
    // Any status other than dust is treated as sunny.
    overlay.coverFull->SetActive(!dust);
    effect.sunnyStencil->SetActive(!dust);
    effect.dustStencil->SetActive(dust);
    if (page == pageStatus::none) return;
    Diorama& diorama = pageCell.Require<Diorama>();
    dust ? diorama.DustStatus() : diorama.SunnyStatus();
}

void MainController::CreateBaseExplane(Ref<GameObject> parent) {
    // Removing the old one first keeps at most one explanation cell alive.
    DestroyBaseExplane();
    baseExplaneCell = scene().Instantiate(*explanePrefab, &*parent).handle();
}

void MainController::CreateBaseBack(Ref<GameObject> parent) {
    CreateBaseExplane(parent);
    // Differs from CreateBaseExplane only in this flag, set after the cell is built.
    baseExplaneCell.Require<ExplaneCellConfig>().deactivateImmadiate = true;
}

void MainController::DestroyBaseExplane() {
    if (baseExplaneCell) scene().Destroy(*baseExplaneCell);
}

void MainController::ARScanActivation(bool isActive) {
    for (TrackableHandler* target : object().GetBehavioursInChildren<TrackableHandler>(true)) {
        target->object().SetActive(isActive);
    }
}

void MainController::CloseScanClicked() {
    // Only requests the removal; the next Update takes the diorama down.
    page = pageStatus::none;
    sController->PlayClick();
    // Without a pressed page, closing just clears the scan and leaves the menu untouched.
    if (!isPagePressed) return;
    UIController& menu = *uController;
    menu.MainCell()->SetActive(true);
    menu.bookPrevCell->SetActive(true);
    menu.CheckArrow();
    sController->StopPageTalk();
    sController->StopStatusTalk();
    sController->PlayClick();
    // Started after the two stops above, which would otherwise cut off the new narration.
    sController->PlayPageTalk(menu.bController->currentPaper());
    DestroyBaseExplane();
    isPagePressed = false;
}

// Unlike closing a scan, this opens the menu in every case, switches the tracked targets off and
// starts no page narration.
void MainController::HomeClicked() {
    page = pageStatus::none;
    sController->StopPageTalk();
    sController->StopStatusTalk();
    sController->PlayClick();
    uController->MainCell()->SetActive(true);
    ARScanActivation(false);
    DestroyBaseExplane();
    isPagePressed = false;
}

// Passing the current state makes the button a toggle: true while paused, false while running.
void MainController::PauseClicked() { PauseProgress(isPaused); }


}  // namespace app
