#pragma once
// The airport diorama (page 1): on a clear day its planes take off and come back
// at random intervals, each movement with its sound, and the running signal pad
// shows; on a fine-dust day leaving and departed planes are called back, no plane
// moves, the stopped pad shows and the lifts stop. Lights blink and the pad's
// texture scrolls whatever the weather.

#include <vector>

#include "app/core/diorama.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace app {

class MainController;

class AirportScene : public engine::BehaviourOf<AirportScene>, public Diorama {
public:
    engine::Ref<engine::GameObject> lightCell;
    // Every active animator under it is one plane.
    engine::Ref<engine::GameObject> planeCell;
    engine::Ref<engine::GameObject> signalPadEnabled;
    engine::Ref<engine::GameObject> signalPadDisabled;
    engine::Ref<engine::Animator> sunnyLifts;
    engine::ClipPtr leaveClip;
    engine::ClipPtr arriveClip;
    // Shortest (x) and longest (y) wait of a plane between two movements, in seconds.
    engine::Vec2 planeRandomValue{0.0f};
    engine::Ref<MainController> controller;
    engine::Ref<engine::MeshRenderer> signalRenderEnabled;
    engine::Ref<engine::MeshRenderer> signalRenderDisabled;
    std::vector<engine::Ref<engine::Animator>> planeAnim;
    engine::RoutineHandle planesCoroutine;
    float blinkRate = 0.75f;

    static void Reflect(engine::TypeBuilder<AirportScene>& t);

    void Awake() override;

    void SunnyStatus() override;
    void DustStatus() override;
    void PageBuilt(engine::Ref<MainController> mainController, engine::Ref<ChangeStatusSlider> slider) override;
    // Clears the planes' particle effects, now and one frame later.
    void DestroyAllUnusedParticle();

private:
    engine::Routine PlaneCoroutine();
    engine::Routine SoundCoroutine(bool isLeave);
    engine::Routine LightCoroutine();
    engine::Routine SignalCoroutine();
    engine::Routine DestroyAllPar();

    // A plane is away once a fade-out has left its first renderer fully transparent.
    static bool IsAway(const engine::Animator& plane);
    bool Paused() const;
};

}  // namespace app
