#pragma once
// The app's central controller: holds the shown page and its weather state and,
// once per frame, builds or tears down everything that belongs to a page (the
// diorama, its 3D weather effect and its status slider) when they change.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/statuses.h"
#include "engine/anim/animator.h"
#include "engine/ar/camera_source.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/camera_devices.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app {

class UIController;
class SoundController;
class TargetOffTouchManager;
class ParticleLayer;
class CaptureController;

class MainController : public engine::BehaviourOf<MainController> {
public:
    weatherStatus weather = weatherStatus::sunny;
    pageStatus page = pageStatus::none;
    weatherStatus weatherPrev = weatherStatus::sunny;
    pageStatus pagePrev = pageStatus::none;

    // Scene-configured. Transforms are held through their objects.
    engine::Ref<engine::GameObject> effect2D;
    engine::Ref<engine::GameObject> uiCell;
    engine::Ref<engine::GameObject> makingCell;
    engine::Ref<engine::GameObject> targetOffCell;
    engine::Ref<engine::GameObject> invisibleCell;
    engine::Ref<engine::GameObject> effect3D;
    engine::Ref<engine::GameObject> airportScene;
    engine::Ref<engine::GameObject> parkScene;
    engine::Ref<engine::GameObject> fieldScene;
    engine::Ref<engine::GameObject> effectRemoving;
    engine::Ref<engine::GameObject> effectSlider;
    engine::Ref<engine::GameObject> effectTimer;
    engine::Ref<engine::GameObject> explanePrefab;

    engine::Ref<TargetOffTouchManager> touchManager;
    bool offTarget = false;
    bool isPagePressed = false;
    bool isPaused = false;
    engine::Ref<engine::GameObject> effectCell;
    engine::Ref<engine::GameObject> pageCell;
    engine::Ref<engine::GameObject> changingCell;
    engine::Ref<engine::GameObject> explaneCell;
    engine::Ref<engine::GameObject> baseExplaneCell;
    engine::Ref<UIController> uController;
    engine::Ref<SoundController> sController;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> homeBtn;
    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::Button> swapBtn;
    engine::Ref<engine::Button> screenBtn;
    std::array<bool, 6> ifPlayed{};

    // Grow-in: the starts of the parts spread over `tweakDuration`, each growing for
    // `tweakObjectDuration` seconds.
    float tweakDuration = 0.75f;
    float tweakObjectDuration = 0.25f;
    engine::RoutineHandle tweakCoroutine;

    // Scene-configured: composes and saves screenshots (screenshot.cpp).
    engine::Ref<CaptureController> captureController;

    // Camera swap (main_controller_camera_swap.cpp): the AR camera's background plane, the
    // texture it showed before the first swap, and the front camera's picture while shown.
    engine::Ref<engine::MeshRenderer> backPlaneMesh;
    std::shared_ptr<engine::Texture> backPlaneTexture;
    bool isFrontCam = false;
    std::shared_ptr<engine::Texture> frontCamTexture;
    // Opens a device camera's feed (started when opened, stopped when destroyed); null when
    // it cannot be opened. Replaceable, so that tests can watch feeds start and stop.
    using CameraFeedOpener = std::function<std::unique_ptr<engine::CameraSource>(const engine::CameraDevice&)>;
    CameraFeedOpener openCameraFeed;

    // The hidden developer panel (developer_panel.cpp).
    engine::Ref<engine::Button> tempDevUnlock;
    engine::Ref<engine::Button> tempSliderChangable;
    engine::Ref<engine::Text> tempSliderTextInfo;
    engine::Ref<engine::GameObject> tempSliderChangableParent;
    std::string tempUnlockDev;
    std::string tempInfoZero;
    std::string tempInfoOne;
    engine::Color tempColorZero;
    engine::Color tempColorOne;
    engine::Color tempColorTwo;
    engine::Color tempColorZeroOpaque{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tempColorOneOpaque{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tempColorTwoOpaque{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tempTextOpaque{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tempColorZeroTrans{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tempColorOneTrans{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tempColorTwoTrans{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tempTextTrans{0.0f, 0.0f, 0.0f, 0.0f};
    // Seven quick taps, as on a phone's build number.
    int devCount = 7;
    int devCountProg = 0;
    engine::RoutineHandle unlockDevProgress;
    engine::RoutineHandle tempChangeCor;
    int sliderStatus = 0;
    float tempDevWait = 0.5f;
    float tempTimeWait = 2.0f;
    float tempTimeFade = 0.75f;
    // Pause: the pause button's two faces, and what the last pause captured, index
    // for index.
    std::shared_ptr<engine::Sprite> pauseSpr;
    std::shared_ptr<engine::Sprite> resumeSpr;
    std::vector<engine::Ref<engine::Animator>> pageAnims;
    std::vector<float> animSpeeds;
    std::vector<engine::Vec3> saveVelo;
    std::vector<engine::Vec3> saveAngVelo;

    // The narrator character and its running sequence.
    engine::Ref<engine::Animator> characterAnimator;
    engine::RoutineHandle characterCoroutine;

    static void Reflect(engine::TypeBuilder<MainController>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Applies the current `weather` to the overlays and the diorama; `status` plays no part.
    void WeatherSetting(weatherStatus status);

    // Replaces the basic help popup by a new copy under `parent`; the Back variant
    // starts with its panel hidden.
    void CreateBaseExplane(engine::Ref<engine::GameObject> parent);
    void CreateBaseBack(engine::Ref<engine::GameObject> parent);
    void DestroyBaseExplane();

    // (De)activates every target object below this controller, inactive ones included.
    void ARScanActivation(bool isActive);

    // Moves a shown diorama and its effect to the off-target anchor, keeping their
    // local placement; nothing without a diorama.
    void OffTarget();
    // Waits, checking at once and then every frame, for a diorama, then calls OffTarget().
    // Owned by whoever starts it (the menu).
    engine::Routine WaitOffTarget();

    // Registered for scene data and wired to their buttons, but without effect so far:
    // they are to grow a new diorama's parts in, pause (false) and resume (true), start
    // the narrator for the current page and weather, swap to the front camera and take
    // a screenshot.
    void ObjectTweak(float waitTime);
    void PauseProgress(bool status);
    void PlayCharacterCoroutine();
    void SwapCamera();
    void Screenshot();

private:
    // Copies the front camera feed's newest frame into `frontCamTexture`.
    void UpdateFrontCamTexture();
    // Puts `frontCamTexture` on the background plane, cropped to the plane's shape.
    void ShowFrontCamTexture();
    // The device camera the swap shows, or none when the device has no camera.
    static const engine::CameraDevice* FrontCamera(const std::vector<engine::CameraDevice>& cameras);

    engine::Routine Tweaking(float waitTime);
    engine::Routine TweakingSizer(engine::Ref<engine::GameObject> objects, engine::Vec3 originSize);

    void Pause();
    void Resume();
    // The falling vegetables' bodies of a field diorama, in capture order.
    std::vector<engine::Rigidbody*> VegetableBodies() const;

    // Narrates `talkPage` in `talkWeather`, the values when it began.
    engine::Routine PlayCharacterVoice(pageStatus talkPage, weatherStatus talkWeather);
    // The sound controller still plays the clip this narrator sequence asked for.
    bool NarratorTalking() const;
    // Stops the narrator's own clip, and nothing that replaced it since.
    void StopNarratorTalk();

    void PageSetting();
    void WeatherSetting();
    void WireButtons();
    void FaceParticleLayersToCamera();
    void UpdateOffTargetState();
    void UpdateGravityAndPause();

    void CloseScanClicked();
    void HomeClicked();
    void PauseClicked();

    static void ReflectCameraSwap(engine::TypeBuilder<MainController>& t);
    // The particle layers faced to the camera, the list kept from frame to frame.
    std::vector<ParticleLayer*> particleLayers_;
    static void ReflectDeveloperPanel(engine::TypeBuilder<MainController>& t);
    void UnlockDeveloper();
    engine::Routine UnlockDevCor();
    void Temp_SetSliderBtn();
    void Temp_ChangableSlider();
    engine::Routine Temp_ChangableFade(std::vector<engine::Ref<engine::Image>> imgs,
                                       std::vector<engine::Ref<engine::Text>> txts);
    // The vegetables' bodies the last pause froze, index for index with the velocities.
    std::vector<engine::Ref<engine::Rigidbody>> savedBodies_;
    // The character's own speed, held at 0 while paused so that it does not speak to a
    // silent clip.
    float characterSpeed_ = 1.0f;
    bool characterHeld_ = false;
    // The narration routine the narrator's sequence started, while it may still play.
    engine::RoutineHandle narratorTalk_;
    // The one front camera feed, held while the front camera is shown.
    std::unique_ptr<engine::CameraSource> frontCamFeed_;
    std::uint64_t frontCamFrame_ = 0;
    bool planeWasEnabled_ = true;
    // The plane's texture window before the first swap, given back on the swap back.
    engine::Vec2 planeTextureScale_{1.0f};
    engine::Vec2 planeTextureOffset_{0.0f};
};

}  // namespace app
