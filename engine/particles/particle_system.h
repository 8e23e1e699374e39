#pragma once
// A particle system: emits particles from its shape at a rate and in bursts, moves and ages
// them every frame and lets code read and rewrite the live ones.
//
//   ParticleSystem& dust = object.AddBehaviour<ParticleSystem>();
//   dust.startSpeed = 0.5f;
//   dust.emission.rateOverTime = 40.0f;
//   dust.shape.shapeType = ParticleShapeType::box;
//   ...
//   std::vector<Particle> live;
//   dust.GetParticles(live);
//   for (Particle& p : live) p.remainingLifetime = 0.0f;   // remove them all
//   dust.SetParticles(live, static_cast<int>(live.size()));
//
// States: playing (emits while emission is on), paused (nothing moves or ages), stopped
// (no emission; the particles live out their lifetime). A system with playOnAwake plays as
// it becomes enabled, unless it is paused or already playing. The simulation runs in the
// system's Update, so a disabled system or one on an inactive object stands still too.
// New particles take the start settings as they are at their emission; changing them
// later leaves the live particles alone. Every random draw comes from the scene's
// generator, so a scene with the same seed produces the same particles.

#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_system_settings.h"

namespace engine {

class ParticleWorld;

class ParticleSystem : public BehaviourOf<ParticleSystem>, public ParticleSystemSettings {
public:
    ParticleSystem() = default;
    // Template copies take the settings and start stopped, without particles.
    ParticleSystem(const ParticleSystem& other);

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    // `withChildren` extends each operation to every particle system among the object's
    // descendants, inactive ones included.
    // Starts a stopped system from the beginning of its cycle, resumes a paused one.
    void Play(bool withChildren = true);
    // Freezes the particles and the system's clock; Play resumes.
    void Pause(bool withChildren = true);
    // Ends emission and rewinds the clock; the live particles die out on their own.
    void Stop(bool withChildren = true);
    // Removes every live particle; the state stays as it was.
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, in any state, up to maxParticles.
    void Emit(int count);

    // A non-looping system counts as playing until its cycle ended and its last particle died.
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Copies the live particles into `buffer` (resized to fit); returns their number.
    int GetParticles(std::vector<Particle>& buffer);
    // Replaces the live particles by the first `count` of `buffer`, dropping those whose
    // remaining lifetime is 0 or less and any beyond maxParticles.
    void SetParticles(std::span<const Particle> buffer, int count);
    std::span<const Particle> particles() const { return particles_; }

    // From the simulation space to world space: the object's placement for local
    // simulation, the identity for world simulation.
    Mat4 simulationToWorld() const;

    void OnEnable() override;
    void Update() override;

private:
    template <class F>
    void ForSystems(bool withChildren, F&& apply);
    void Simulate(float deltaTime);
    void MoveToSimulationSpace();
    void AdvanceParticles(float deltaTime, Vec3 gravity);
    // Where new particles go: the object's placement for world simulation.
    struct Placement {
        Mat4 toSimulation{1.0f};
        Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    };
    Placement EmissionPlacement() const;
    void RunEmission(float deltaTime, Vec3 gravity);
    // Emits one particle at clock `atTime`, born `age` seconds before the end of the frame.
    void EmitOne(const Placement& placement, float atTime, float age, Vec3 gravity);
    Vec3 SimulationGravity();
    float cycleLength() const;

    ParticleWorld* world_ = nullptr;
    std::vector<Particle> particles_;
    std::vector<Particle> scratch_;  // SetParticles builds the new set here
    ParticleSimulationSpace storedSpace_ = ParticleSimulationSpace::local;
    float time_ = 0.0f;
    double emitDebt_ = 0.0;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
