#pragma once
// The park diorama (page 2): the player jogs in place while the background animation
// scrolls the scenery past; passers-by, talking pairs and joggers come and go with the
// ground, and one person sits on a bench. In dust the player masks up, jogs exhausted,
// coughs and is pushed out of the scene, the people flee, no new ones come and the
// flowers switch off; on a clear day the player comes back and people arrive again.
//
// The people and the spawner move with the ground value (`groundValues`, published by
// ParkObjectValues every frame), not with the clock, so a frozen background freezes them.
// A template that lacks what a behaviour needs (cough clips, a second person template,
// start points, a body in each person, the object values) is reported in one log line
// per problem when the park is created, and that behaviour is skipped.

#include <array>
#include <string>
#include <vector>

#include "app/core/diorama.h"
#include "app/scenes/park/park_template_check.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/core/scene.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace app {

class MainController;
class ParkObjectValues;

class ParkScene : public engine::BehaviourOf<ParkScene>, public Diorama {
public:
    engine::Ref<engine::GameObject> playerMask;
    std::vector<engine::ClipPtr> coughSounds;
    std::vector<engine::Ref<engine::GameObject>> chairPos;
    std::vector<engine::Ref<engine::GameObject>> randomPeoples;
    std::vector<engine::Ref<engine::GameObject>> pplPositions;
    std::vector<engine::Ref<engine::GameObject>> pplRunPosition;
    // Spawn slots per kind, each rounded to the nearest integer: w single walkers of
    // template 0, x single walkers of template 1, y talking pairs, z joggers.
    engine::Vec4 genRandom{0.0f};
    float runRandom = 0.0f;
    engine::Ref<engine::Animator> playerAnim;
    engine::Ref<engine::Animator> backAnim;
    engine::Ref<engine::GameObject> particleCell;
    std::vector<engine::Ref<engine::ParticleSystemRenderer>> flowerParticles;
    float groundValues = 0.0f;
    engine::Ref<MainController> controller;
    engine::Ref<engine::GameObject> createdSitting;
    std::vector<engine::Ref<engine::GameObject>> randomPpls;
    engine::RoutineHandle particleCoroutine;
    engine::RoutineHandle peopleCoroutine;
    engine::Ref<engine::AudioPlayer> audioSource;
    float parSpeedSlow = 0.0f;
    float parSpeedFast = 0.0f;
    // One countdown per spawn slot, in tenths of a ground cycle.
    std::vector<float> timeEllap;
    float slowSpeed = 0.6f;
    float fastSpeed = 1.2f;
    float baseRoutineTime = 30.0f;

    static void Reflect(engine::TypeBuilder<ParkScene>& t);

    void Awake() override;

    void SunnyStatus() override;
    void DustStatus() override;
    void RunningStatus();
    void StopStatus();
    void CoughSound();
    void SetParticle(std::string which);

private:
    enum class Walk { single, pair, jogger };
    struct Slot {
        int templateIndex;
        Walk walk;
    };

    void CreateSitting();
    void LinkSittingToValues(ParkObjectValues& values);
    ParkObjectValues* Values() const;
    bool Paused() const;
    bool Sunny() const;
    // The ground's advance since `beforeValue`, wraps of the scroll counted as a small step.
    float GroundAdvance(float beforeValue) const;
    Slot SlotKind(std::size_t slot) const;
    void SetUpSlots();

    engine::Routine CheckStartupParticle();
    engine::Routine ParticleEditor(std::string which);
    engine::Routine PeopleCreator();
    engine::Routine PeopleMovings(engine::Ref<engine::GameObject> pplObject, bool doubled, bool running);
    engine::Routine PlayerPushBack();

    // Slot counts per kind (w, x, y, z) as rounded from genRandom.
    std::array<int, 4> kindCount_{0, 0, 0, 0};
    ParkTemplateCheck check_;
    // Reused by the particle routine, so its steps allocate nothing once it has grown.
    std::vector<engine::Particle> particleScratch_;
};

}  // namespace app
