/*
 * Runs the diorama through routines that advance frame by frame. Awake collects the planes and pad
 * renderers, starts the pad and light routines, which keep running in both weathers, and enters
 * the clear-day state. SunnyStatus starts the plane routine and DustStatus stops it, calling back
 * planes that are leaving or gone. Whether a plane is gone is read from the alpha its fade has
 * left on the material, so no separate flag is kept. The main controller's pause flag holds the
 * lights, the pad and the removal of sound players, but not the plane timers.
 */
#include "app/scenes/airport/airport_scene.h"

#include "app/core/main_controller.h"
#include "engine/audio/audio_player.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"

namespace app {

using engine::Animator;
using engine::NextFrame;
using engine::Ref;

void AirportScene::Reflect(engine::TypeBuilder<AirportScene>& t) {
    t.Field("lightCell", &AirportScene::lightCell);
    t.Field("planeCell", &AirportScene::planeCell);
    t.Field("signalPadEnabled", &AirportScene::signalPadEnabled);
    t.Field("signalPadDisabled", &AirportScene::signalPadDisabled);
    t.Field("sunnyLifts", &AirportScene::sunnyLifts);
    t.Field("leaveClip", &AirportScene::leaveClip);
    t.Field("arriveClip", &AirportScene::arriveClip);
    t.Field("planeRandomValue", &AirportScene::planeRandomValue);
    t.Field("controller", &AirportScene::controller);
    t.Field("signalRenderEnabled", &AirportScene::signalRenderEnabled);
    t.Field("signalRenderDisabled", &AirportScene::signalRenderDisabled);
    t.Field("planeAnim", &AirportScene::planeAnim);
    t.ReadOnly("planesCoroutine", &AirportScene::planesCoroutine);
    t.ReadOnly("blinkRate", &AirportScene::blinkRate);
    t.Op("SunnyStatus", &AirportScene::SunnyStatus);
    t.Op("DustStatus", &AirportScene::DustStatus);
    t.Op("DestroyAllUnusedParticle", &AirportScene::DestroyAllUnusedParticle);
}

void AirportScene::Awake() {
    // The routines ask the controller for its pause flag, so it is looked up here without waiting
    // for PageBuilt to pass it in.
    if (auto* c = scene().FindFirst<MainController>()) controller = c->handle();
    for (Animator* a : planeCell->GetBehavioursInChildren<Animator>()) planeAnim.push_back(a->handle());
    if (auto* r = signalPadEnabled->GetBehaviour<engine::MeshRenderer>()) signalRenderEnabled = r->handle();
    if (auto* r = signalPadDisabled->GetBehaviour<engine::MeshRenderer>()) signalRenderDisabled = r->handle();
    StartRoutine(SignalCoroutine());
    // A new airport puts itself into its clear-day state: the main controller makes
    // no weather call when it builds a page.
    SunnyStatus();
    StartRoutine(LightCoroutine());
}

void AirportScene::PageBuilt(Ref<MainController> mainController, Ref<ChangeStatusSlider>) {
    controller = mainController;
}

void AirportScene::SunnyStatus() {
    // The waits live inside the routine, so a new start draws new ones; the handle is what
    // DustStatus stops it by.
    planesCoroutine = StartRoutine(PlaneCoroutine());
    signalPadEnabled->SetActive(true);
    signalPadDisabled->SetActive(false);
    sunnyLifts->SetBool("Sunny", true);
}

void AirportScene::DustStatus() {
    for (const Ref<Animator>& plane : planeAnim) {
        // Covers a plane on its way out as well as one already invisible; a plane standing opaque
        // in another state gets no trigger.
        if (plane->CurrentStateName() == "PlaneLeave" || IsAway(*plane)) {
            plane->SetTrigger("Arrive");
            StartRoutine(SoundCoroutine(false));
            StartRoutine(DestroyAllPar());
        }
    }
    StopRoutine(planesCoroutine);
    signalPadEnabled->SetActive(false);
    signalPadDisabled->SetActive(true);
    sunnyLifts->SetBool("Sunny", false);
}

void AirportScene::DestroyAllUnusedParticle() { StartRoutine(DestroyAllPar()); }

bool AirportScene::IsAway(const Animator& plane) {
    auto* renderer = plane.object().GetBehaviourInChildren<engine::MeshRenderer>();
    // An exact comparison works because a finished fade-out writes alpha 0 itself; a plane still
    // at 0.02 is not away.
    return renderer != nullptr && renderer->material()->GetColor(engine::mainColorProperty).a == 0.0f;
}

bool AirportScene::Paused() const { return controller->isPaused; }

// Plane timers run on the frame time even while the diorama is paused.
engine::Routine AirportScene::PlaneCoroutine() {
    engine::Random& random = scene().random();
    std::vector<float> planeTimers;
    std::vector<float> planeEllaps(planeAnim.size(), 0.0f);
    for (std::size_t i = 0; i < planeAnim.size(); ++i) {
        planeTimers.push_back(random.Range(planeRandomValue.x, planeRandomValue.y));
    }
    for (;;) {
        for (std::size_t i = 0; i < planeAnim.size(); ++i) {
            Animator& plane = *planeAnim[i];
            // Time counts only in the Wait state, so a plane's wait does not run down while it is
            // in another state.
            if (plane.CurrentStateName() != "Wait") continue;
            // With a wait of 1.2 s and 0.5 s frames the count goes 0.5, 1.0, 1.5, and the fourth
            // pass starts the movement.
            if (planeEllaps[i] < planeTimers[i]) {
                planeEllaps[i] += Time().deltaTime;
                continue;
            }
            planeTimers[i] = random.Range(planeRandomValue.x, planeRandomValue.y);
            planeEllaps[i] = 0.0f;
            if (!IsAway(plane)) {
                plane.SetTrigger("Leave");
                StartRoutine(SoundCoroutine(true));
            } else {
                plane.SetTrigger("Arrive");
                StartRoutine(SoundCoroutine(false));
            }
        }
        co_await NextFrame();
    }
}

// Each movement gets its own player, so overlapping sounds play together. A
// finished player stays while the diorama is paused.
engine::Routine AirportScene::SoundCoroutine(bool isLeave) {
    auto& player = object().AddBehaviour<engine::AudioPlayer>();
    player.clip = isLeave ? leaveClip : arriveClip;
    player.loop = false;
    player.volume = 0.1f;
    player.Play();
    const Ref<engine::AudioPlayer> madeSource = player.handle();
    while (madeSource->isPlaying() || Paused()) co_await NextFrame();
    // Without this the object would gain one more player with every movement.
    scene().Destroy(*madeSource);
}

engine::Routine AirportScene::LightCoroutine() {
    std::vector<Ref<engine::Light>> allLights;
    for (engine::Light* l : lightCell->GetBehavioursInChildren<engine::Light>()) allLights.push_back(l->handle());
    if (allLights.empty()) co_return;
    // The first light's range serves for all: if it is 3, every light switches between 6 and 3,
    // whatever its own was.
    const float originSize = allLights.front()->range;
    const float increasedSize = 2.0f * originSize;
    bool isOrigin = true;
    float timeEllap = 0.0f;
    for (;;) {
        if (!Paused()) timeEllap += Time().deltaTime;
        if (timeEllap > blinkRate) {
            for (const Ref<engine::Light>& light : allLights) light->range = isOrigin ? increasedSize : originSize;
            // Starting again from zero drops the overshoot, so a blink can last longer than
            // blinkRate: with 0.5 s frames and a rate of 0.75 s the switch comes at 1.0 s.
            timeEllap = 0.0f;
            isOrigin = !isOrigin;
        }
        co_await NextFrame();
    }
}

// The visible pad's texture slides sideways by 1/144 of a repeat per unpaused
// frame and jumps back after a full repeat.
engine::Routine AirportScene::SignalCoroutine() {
    // One offset serves both pads, so the pad shown after a weather change goes on from the same
    // position.
    const engine::Vec2 offsetRange{-0.75f, 0.25f};
    float offset = offsetRange.x;
    const float addOffset = 0.0069444445f;
    for (;;) {
        if (!Paused()) {
            // The wrap comes before the step, so the first offset written after it is about
            // -0.743, not -0.75.
            if (offset >= offsetRange.y) offset = offsetRange.x;
            offset += addOffset;
            if (signalPadEnabled->activeSelf()) {
                signalRenderEnabled->material()->SetMainTextureOffset({offset, -0.75f});
            }
            if (signalPadDisabled->activeSelf()) {
                signalRenderDisabled->material()->SetMainTextureOffset({offset, -0.75f});
            }
        }
        co_await NextFrame();
    }
}

engine::Routine AirportScene::DestroyAllPar() {
    std::vector<Ref<engine::ParticleSystem>> planeParticles;
    for (engine::ParticleSystem* p : planeCell->GetBehavioursInChildren<engine::ParticleSystem>()) {
        planeParticles.push_back(p->handle());
        p->Clear(false);
    }
    co_await NextFrame();
    // The second pass catches particles emitted since the first. A system may have been destroyed
    // in between, hence the check.
    for (const auto& p : planeParticles) {
        if (p) p->Clear(false);
    }
}

}  // namespace app
