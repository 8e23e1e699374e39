/*
 * Sets the park up and switches it between clear day and dust, and between jogging and standing.
 * Awake derives speeds and slot counts, checks the template against the counts, and only then
 * starts the routines that read the results. The animator flags Jog and Exhaust hold the player's
 * state: the weather calls set Exhaust and read Jog, RunningStatus does the reverse, and together
 * they choose the background and particle speeds. Two particle routines run beside this, one
 * steering the particles and one reshaping their emitters once they are full.
 */
#include "app/scenes/park/park_scene.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/core/main_controller.h"
#include "app/scenes/park/park_object_values.h"

namespace app {

using engine::Animator;
using engine::GameObject;
using engine::NextFrame;
using engine::ParticleSystem;
using engine::Ref;

namespace {

Animator* AnimatorOf(const Ref<GameObject>& person) {
    return person ? person->GetBehaviourInChildren<Animator>(true) : nullptr;
}

// Does nothing for a person who is gone or has no animator, so the weather calls can pass entries
// of randomPpls and an unset createdSitting.
void Trigger(const Ref<GameObject>& person, std::string_view trigger) {
    if (Animator* a = AnimatorOf(person)) a->SetTrigger(trigger);
}

// A missing animator counts as a flag that is not set: RunningStatus then takes the fast branch,
// and the weather calls leave the background speed alone.
bool HasFlag(const Ref<Animator>& animator, std::string_view flag) { return animator && animator->GetBool(flag); }

void SetSpeed(const Ref<Animator>& animator, float speed) {
    if (animator) animator->speed = speed;
}

}  // namespace

// Awake computes slowSpeed, parSpeedSlow, parSpeedFast and timeEllap anew, so values given to them
// before it runs do not last.
void ParkScene::Reflect(engine::TypeBuilder<ParkScene>& t) {
    t.Field("playerMask", &ParkScene::playerMask);
    t.Field("coughSounds", &ParkScene::coughSounds);
    t.Field("chairPos", &ParkScene::chairPos);
    t.Field("randomPeoples", &ParkScene::randomPeoples);
    t.Field("pplPositions", &ParkScene::pplPositions);
    t.Field("pplRunPosition", &ParkScene::pplRunPosition);
    t.Field("genRandom", &ParkScene::genRandom);
    t.Field("runRandom", &ParkScene::runRandom);
    t.Field("playerAnim", &ParkScene::playerAnim);
    t.Field("backAnim", &ParkScene::backAnim);
    t.Field("particleCell", &ParkScene::particleCell);
    t.Field("flowerParticles", &ParkScene::flowerParticles);
    t.Field("groundValues", &ParkScene::groundValues);
    t.Field("controller", &ParkScene::controller);
    t.Field("createdSitting", &ParkScene::createdSitting);
    t.Field("randomPpls", &ParkScene::randomPpls);
    t.ReadOnly("particleCoroutine", &ParkScene::particleCoroutine);
    t.ReadOnly("peopleCoroutine", &ParkScene::peopleCoroutine);
    t.Field("audioSource", &ParkScene::audioSource);
    t.Field("parSpeedSlow", &ParkScene::parSpeedSlow);
    t.Field("parSpeedFast", &ParkScene::parSpeedFast);
    t.Field("timeEllap", &ParkScene::timeEllap);
    t.Field("slowSpeed", &ParkScene::slowSpeed);
    t.Field("fastSpeed", &ParkScene::fastSpeed);
    t.Field("baseRoutineTime", &ParkScene::baseRoutineTime);
    t.Op("SunnyStatus", &ParkScene::SunnyStatus);
    t.Op("DustStatus", &ParkScene::DustStatus);
    t.Op("RunningStatus", &ParkScene::RunningStatus);
    t.Op("StopStatus", &ParkScene::StopStatus);
    t.Op("CoughSound", &ParkScene::CoughSound);
    t.Op("SetParticle", &ParkScene::SetParticle);
}

void ParkScene::Awake() {
    if (auto* c = scene().FindFirst<MainController>()) controller = c->handle();
    auto& player = object().AddBehaviour<engine::AudioPlayer>();
    audioSource = player.handle();
    player.volume = 0.5f;
    SetSpeed(backAnim, 0.0f);
    // Both jogs run the background and the ground particles at the same speed.
    slowSpeed = fastSpeed;
    // With fastSpeed at 1.2 both particle speeds come to 1.8.
    parSpeedSlow = 1.5f * slowSpeed;
    parSpeedFast = 1.5f * fastSpeed;
    // Counts per kind: halfway values go to the even neighbour; a negative count means none.
    const float counts[4] = {genRandom.w, genRandom.x, genRandom.y, genRandom.z};
    for (std::size_t k = 0; k < 4; ++k) kindCount_[k] = std::max(0, static_cast<int>(std::nearbyint(counts[k])));
    // The check needs the rounded counts, and the spawner, the bench and the cough read its
    // result, so it has to come before them. SetUpSlots likewise sizes timeEllap before
    // PeopleCreator walks it.
    check_ = CheckParkTemplate(*this, kindCount_);
    SetUpSlots();
    StartRoutine(CheckStartupParticle());
    peopleCoroutine = StartRoutine(PeopleCreator());
    RunningStatus();
    CreateSitting();
    StartRoutine(PlayerPushBack());
}

// The seated person is kept in createdSitting and not in randomPpls, so the weather calls trigger
// it separately.
void ParkScene::CreateSitting() {
    if (!check_.seat) return;
    const auto seatIndex = static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(chairPos.size())));
    const Ref<GameObject> seat = chairPos[seatIndex];
    if (!seat) return;
    GameObject& sitting = scene().Instantiate(*randomPeoples[0], &*seat);
    createdSitting = sitting.handle();
    if (Animator* a = AnimatorOf(createdSitting)) {
        a->SetBool("Sitting", true);
        a->SetTrigger("StartTalk");
    }
    sitting.transform().SetLocalPosition({scene().random().Range(-0.6f, 0.6f), -0.15f, -0.3f});
    ParkObjectValues* values = Values();
    if (values == nullptr) return;
    // A bench with R1 in its name sets the flag; for other benches it keeps its default, false.
    if (seat->name().find("R1") != std::string::npos) values->checkIfRight = true;
    if (check_.seatBody) LinkSittingToValues(*values);
}

// Without a body nothing in the values changes. Otherwise one colour is stored per material in the
// same order, so one index fits both lists, and checkActivation is set last, when both are filled.
void ParkScene::LinkSittingToValues(ParkObjectValues& values) {
    auto* body = createdSitting->GetBehaviourInChildren<engine::SkinnedMeshRenderer>(true);
    if (body == nullptr) return;
    values.benchPpl = body->object().handle();
    values.benchPplMat = body->materials();
    values.benchPplColor.clear();
    for (const auto& m : values.benchPplMat) values.benchPplColor.push_back(m->GetColor(engine::mainColorProperty));
    values.checkActivation = true;
}

// Looked up anew on each call and may be null, which the callers here test for.
ParkObjectValues* ParkScene::Values() const { return object().GetBehaviourInChildren<ParkObjectValues>(); }

bool ParkScene::Paused() const { return controller && controller->isPaused; }

// Without a controller the park counts as sunny, just as Paused then reports that it is not
// paused.
bool ParkScene::Sunny() const { return !controller || controller->weather == weatherStatus::sunny; }

void ParkScene::DustStatus() {
    if (playerMask) playerMask->SetActive(true);
    if (playerAnim) playerAnim->SetBool("Exhaust", true);
    // Only a jogging player gets a new speed. A standing one keeps the background at 0 until
    // RunningStatus, which picks the speed from the Exhaust flag set above.
    if (HasFlag(playerAnim, "Jog")) {
        SetSpeed(backAnim, slowSpeed);
        SetParticle("slow");
    }
    // This stops the spawner alone: walks already under way run on to the end of their path and
    // remove their own people. The slot countdowns keep their values for the next clear day.
    StopRoutine(peopleCoroutine);
    for (const Ref<GameObject>& person : randomPpls) Trigger(person, "StartEscape");
    Trigger(createdSitting, "StartEscape");
    for (const auto& flowers : flowerParticles) {
        if (flowers) flowers->SetEnabled(false);
    }
    if (ParkObjectValues* values = Values()) values->checkActivation = false;
}

void ParkScene::SunnyStatus() {
    if (playerMask) playerMask->SetActive(false);
    if (playerAnim) playerAnim->SetBool("Exhaust", false);
    if (HasFlag(playerAnim, "Jog")) {
        SetSpeed(backAnim, fastSpeed);
        SetParticle("fast");
    }
    peopleCoroutine = StartRoutine(PeopleCreator());
    for (const Ref<GameObject>& person : randomPpls) {
        if (!person) continue;
        Trigger(person, "ResetMotion");
        // Everyone gets the reset, but only pairs and joggers are sent StartTalk again, as
        // PeopleMovings did at their start. A pair member is known by its parent, the holder; a
        // jogger by the parent of its start point.
        const GameObject* parent = person->parent();
        const GameObject* grandparent = parent != nullptr ? parent->parent() : nullptr;
        const bool pairMember = parent != nullptr && parent->name() == "rotPos";
        const bool jogger = grandparent != nullptr && grandparent->name() == "RandomRunningLocs";
        if (pairMember || jogger) Trigger(person, "StartTalk");
    }
    Trigger(createdSitting, "ResetMotion");
    Trigger(createdSitting, "StartTalk");
    for (const auto& flowers : flowerParticles) {
        if (flowers) flowers->SetEnabled(true);
    }
    if (ParkObjectValues* values = Values()) values->checkActivation = true;
}

void ParkScene::RunningStatus() {
    if (playerAnim) playerAnim->SetBool("Jog", true);
    if (HasFlag(playerAnim, "Exhaust")) {
        SetSpeed(backAnim, slowSpeed);
        SetParticle("slow");
    } else {
        SetSpeed(backAnim, fastSpeed);
        SetParticle("fast");
    }
}

void ParkScene::StopStatus() {
    if (playerAnim) playerAnim->SetBool("Jog", false);
    SetSpeed(backAnim, 0.0f);
    // This name matches neither speed in ParticleEditor, so the particles get speed 0.
    SetParticle("stop");
}

// Plays on the audio player made in Awake, whose volume PlayerPushBack also sets; once that is 0,
// a cough is silent.
void ParkScene::CoughSound() {
    if (!check_.cough) return;
    if (audioSource->isPlaying()) audioSource->Stop();
    const auto pick = static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(coughSounds.size())));
    audioSource->clip = coughSounds[pick];
    audioSource->loop = false;
    audioSource->Play();
}

// ParticleEditor never ends by itself, so the running one is stopped first; otherwise each call
// would add another loop over the same particles.
void ParkScene::SetParticle(std::string which) {
    StopRoutine(particleCoroutine);
    particleCoroutine = StartRoutine(ParticleEditor(std::move(which)));
}

engine::Routine ParkScene::ParticleEditor(std::string which) {
    std::vector<Ref<ParticleSystem>> systems;
    if (particleCell) {
        for (ParticleSystem* p : particleCell->GetBehavioursInChildren<ParticleSystem>(true)) systems.push_back(p->handle());
    }
    float speed = 0.0f;
    if (which == "slow") speed = parSpeedSlow;
    if (which == "fast") speed = parSpeedFast;
    for (const Ref<ParticleSystem>& system : systems) {
        // The start speed covers particles still to be emitted; those already in flight get their
        // velocity rewritten, so the change shows at once.
        system->startSpeed = speed;
        const int count = system->GetParticles(particleScratch_);
        for (int i = 0; i < count; ++i) particleScratch_[static_cast<std::size_t>(i)].velocity = {0.0f, 0.0f, speed};
        system->SetParticles(particleScratch_, count);
    }
    for (;;) {
        for (const Ref<ParticleSystem>& system : systems) {
            // The systems may have gone during the wait, so each is tested again here, unlike in
            // the first pass above, which runs before any wait.
            if (!system) continue;
            const int count = system->GetParticles(particleScratch_);
            for (int i = 0; i < count; ++i) {
                engine::Particle& p = particleScratch_[static_cast<std::size_t>(i)];
                // Ends a particle by its place rather than its age: at z = 8 it has no lifetime
                // left, at z = 7 it flies on.
                if (p.position.z > 7.5f) p.remainingLifetime = 0.0f;
            }
            system->SetParticles(particleScratch_, count);
        }
        co_await NextFrame();
    }
}

// Lets each system fill up with the shape it came with, then makes its emitter an edge at z =
// -7.5. Changing the shape earlier would leave the first filling to the new edge.
engine::Routine ParkScene::CheckStartupParticle() {
    std::vector<Ref<ParticleSystem>> systems;
    if (particleCell) {
        for (ParticleSystem* p : particleCell->GetBehavioursInChildren<ParticleSystem>()) systems.push_back(p->handle());
    }
    std::vector<bool> changed(systems.size(), false);
    bool done = false;
    for (bool first = true;; first = false) {
        if (!first && done) co_return;
        // Worked out from the marks of earlier passes, so the routine makes one more pass after
        // the last system is marked and returns on the one after that. With no systems it returns
        // on the second pass.
        done = true;
        for (bool c : changed) done = done && c;
        for (std::size_t i = 0; i < systems.size(); ++i) {
            ParticleSystem* system = systems[i].Get();
            // A system that is gone counts as finished; otherwise the routine would wait for it
            // forever.
            if (system == nullptr) changed[i] = true;
            if (system == nullptr || system->particleCount() < system->maxParticles) continue;
            changed[i] = true;
            engine::ParticleShape& shape = system->shape;
            shape.shapeType = engine::ParticleShapeType::singleSidedEdge;
            shape.radius = 0.5f;
            shape.radiusMode = engine::ParticleRadiusMode::random;
            // The x scale is kept, so reshaping a full system again while others still fill gives
            // the same result. With x = 10 the shift is 0.5, towards negative x for an object at
            // positive x and towards positive x otherwise.
            const float x = shape.scale.x;
            shape.scale = {x, 0.0f, 15.0f};
            const float shift = system->object().transform().position().x > 0.0f ? -x / 20.0f : x / 20.0f;
            shape.position = {shift, 0.0f, -7.5f};
        }
        co_await NextFrame();
    }
}

}  // namespace app
