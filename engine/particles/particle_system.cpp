/*
 * Each frame Update hands the frame time to Simulate, which ages and moves the living particles,
 * then births new ones from the rate and the bursts, and last trims the set to maxParticles.
 * Particles are kept in the space named by storedSpace_, which may lag behind the simulationSpace
 * setting until MoveToSimulationSpace converts them. That conversion has to come before
 * SimulationGravity and EmissionPlacement, as both read storedSpace_. The clock time_ and the
 * fraction in emitDebt_ carry emission from one frame to the next.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_world.h"

namespace engine {

namespace {

// Cycles shorter than this would make a looping system fire its bursts every frame; scene
// data may well hold a duration of 0.
constexpr float minimumDuration = 0.05f;
// Rate emission sums fractions of a particle in floating point; the slack keeps rounding
// from holding a whole particle back by a frame.
constexpr double rateSlack = 1e-4;

}  // namespace

// Copies the two bases and nothing else: the clock, the flags and the cached world_ take their
// defaults, so a copy looks up the particle world of its own scene.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : BehaviourOf<ParticleSystem>(other), ParticleSystemSettings(other) {}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("emission", &ParticleSystem::emission);
    t.Field("shape", &ParticleSystem::shape);
    t.Property("isPlaying", &ParticleSystem::isPlaying);
    t.Property("isPaused", &ParticleSystem::isPaused);
    t.Property("isEmitting", &ParticleSystem::isEmitting);
    t.Property("particleCount", &ParticleSystem::particleCount);
    t.Op("Play", &ParticleSystem::Play);
    t.Op("Pause", &ParticleSystem::Pause);
    t.Op("Stop", &ParticleSystem::Stop);
    t.Op("Clear", &ParticleSystem::Clear);
}

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    for (ParticleSystem* s : object().GetBehavioursInChildren<ParticleSystem>(true)) apply(*s);
}

// Leaves time_ and emitDebt_ alone, which is what lets a paused system go on where it was; Stop
// has already zeroed them for a fresh start.
void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        s.playing_ = true;
        s.paused_ = false;
    });
}

// Marks a stopped system as paused too, and OnEnable then will not start it.
void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        s.playing_ = false;
        s.paused_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        s.playing_ = false;
        s.paused_ = false;
        s.time_ = 0.0f;
        // Without this the leftover fraction would bring the first particle of the next Play
        // forward.
        s.emitDebt_ = 0.0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// Particles emitted here have age 0, so they start right on the shape. With maxParticles 1000 and
// 990 alive, Emit(30) adds 10; a count of 0 or less adds none.
void ParticleSystem::Emit(int count) {
    MoveToSimulationSpace();
    const Placement placement = EmissionPlacement();
    const Vec3 gravity = SimulationGravity();
    const auto cap = static_cast<std::size_t>(std::max(0, maxParticles));
    for (int i = 0; i < count && particles_.size() < cap; ++i) EmitOne(placement, time_, 0.0f, gravity);
}

bool ParticleSystem::isEmitting() const {
    return playing_ && emission.enabled && (looping || time_ < cycleLength());
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) {
    // Converted first, so the caller gets positions in the current simulationSpace, the space
    // SetParticles assumes when they come back.
    MoveToSimulationSpace();
    buffer.assign(particles_.begin(), particles_.end());
    return static_cast<int>(buffer.size());
}

void ParticleSystem::SetParticles(std::span<const Particle> buffer, int count) {
    // A count of -3 becomes 0 here and is still logged below, as the test looks at the signed
    // value too.
    std::size_t n = static_cast<std::size_t>(std::max(0, count));
    if (count < 0 || n > buffer.size()) {
        n = std::min(n, buffer.size());
        scene().log().Write("particles: SetParticles on '" + object().name() + "' was given a count of " +
                            std::to_string(count) + " for a buffer of " + std::to_string(buffer.size()) +
                            " particles; taking " + std::to_string(n));
    }
    // Built aside, as `buffer` may be a view of the live particles themselves.
    const auto cap = static_cast<std::size_t>(std::max(0, maxParticles));
    scratch_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (buffer[i].remainingLifetime <= 0.0f) continue;
        // Tested after the lifetime check, so dead entries take no room and the message appears
        // just when a further live particle is really left out.
        if (scratch_.size() == cap) {
            scene().log().Write("particles: SetParticles on '" + object().name() + "' got more than maxParticles (" +
                                std::to_string(cap) + ") live particles; keeping the first " +
                                std::to_string(cap));
            break;
        }
        scratch_.push_back(buffer[i]);
    }
    // The old particles end up in scratch_, whose storage serves the next call.
    particles_.swap(scratch_);
    // The new particles are taken as already being in the current simulationSpace; no conversion
    // is applied to them.
    storedSpace_ = simulationSpace;
}

Mat4 ParticleSystem::simulationToWorld() const {
    // Goes by storedSpace_, not the setting, so the result fits the stored positions even when
    // simulationSpace has changed since the last conversion.
    return storedSpace_ == ParticleSimulationSpace::world ? Mat4(1.0f) : transform().localToWorldMatrix();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake && !playing_ && !paused_) Play(false);
}

void ParticleSystem::Update() { Simulate(Time().deltaTime); }

void ParticleSystem::Simulate(float deltaTime) {
    if (paused_ || deltaTime <= 0.0f) return;
    // A stopped system goes on simulating until its last particle is gone.
    if (!playing_ && particles_.empty()) return;
    MoveToSimulationSpace();
    const Vec3 gravity = SimulationGravity();
    // Runs before emission because newborn particles are already moved by their own age; the other
    // order would move them twice.
    AdvanceParticles(deltaTime, gravity);
    if (playing_) RunEmission(deltaTime, gravity);
    // maxParticles may have been lowered under the live count.
    const auto cap = static_cast<std::size_t>(std::max(0, maxParticles));
    // Cuts from the end of the vector, where the newest births are.
    if (particles_.size() > cap) particles_.resize(cap);
}

void ParticleSystem::MoveToSimulationSpace() {
    if (storedSpace_ == simulationSpace) return;
    const Mat4 toWorld = transform().localToWorldMatrix();
    const Mat4 change = simulationSpace == ParticleSimulationSpace::world ? toWorld : glm::inverse(toWorld);
    // Velocities are directions, so they take the rotation and scale of the change but not its
    // translation.
    const glm::mat3 linear(change);
    for (Particle& p : particles_) {
        p.position = Vec3(change * Vec4(p.position, 1.0f));
        p.velocity = linear * p.velocity;
    }
    storedSpace_ = simulationSpace;
}

// Velocity is updated before position, the same order EmitOne uses for a newborn's first stretch.
void ParticleSystem::AdvanceParticles(float deltaTime, Vec3 gravity) {
    for (Particle& p : particles_) {
        p.remainingLifetime -= deltaTime;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::RunEmission(float deltaTime, Vec3 gravity) {
    const float length = cycleLength();
    const float start = time_;
    const float end = start + deltaTime;
    // A one-shot system past its cycle only waits here for its particles to die, then stops itself
    // and rewinds, so Play can run it again.
    if (!looping && start >= length) {
        if (particles_.empty()) Stop(false);
        return;
    }
    // With a length of 5, a one-shot frame from 4.9 to 5.1 emits up to 5.0, while ages are still
    // measured from 5.1.
    const float emitEnd = looping ? end : std::min(end, length);
    if (emission.enabled) {
        const Placement placement = EmissionPlacement();
        const auto cap = static_cast<std::size_t>(std::max(0, maxParticles));
        // Each particle is born at the moment its share of the rate is complete and has
        // moved on since, so a stream looks the same at any frame rate.
        const double rate = std::max(0.0, static_cast<double>(emission.rateOverTime));
        // Only particles born within their lifetime of the frame's end are still alive at it;
        // earlier births are skipped unborn, so a long frame costs no more than a full system.
        const double firstAlive = static_cast<double>(end) - static_cast<double>(startLifetime);
        if (rate > 0.0) {
            // At rate 10 with 0.4 owed, a frame of 0.25 s owes 2.9: two births, 0.06 s and 0.16 s
            // into the frame, and 0.9 carried over.
            const double owed = emitDebt_ + rate * static_cast<double>(emitEnd - start);
            const double whole = std::floor(owed + rateSlack);
            // One birth early, in case rounding put it on the wrong side; EmitOne drops it if dead.
            const double firstK = std::max(1.0, std::floor(emitDebt_ + rate * (firstAlive - static_cast<double>(start))));
            for (double k = firstK; k <= whole && particles_.size() < cap; k += 1.0) {
                const auto at = static_cast<float>(static_cast<double>(start) + (k - emitDebt_) / rate);
                EmitOne(placement, at, std::max(0.0f, end - at), gravity);
            }
            // Births refused by the cap are dropped, not postponed. The slack can leave this
            // slightly negative, which places the next birth a touch later.
            emitDebt_ = owed - whole;
        }
        for (const ParticleBurst& burst : emission.bursts) {
            if (burst.time < 0.0f || burst.time >= length || burst.count <= 0) continue;
            // Cycle n fires at burst.time + n * length; counted in whole cycles, as adding the
            // length to a float time stalls once the time is large.
            const auto burstTime = static_cast<double>(burst.time);
            const auto cycle = static_cast<double>(length);
            // With length 5, a burst at 1 and a looping frame from 4.9 to 6.2, the first cycle is
            // 1: it fires at 6 with age 0.2.
            const double first = std::max({0.0, std::ceil((static_cast<double>(start) - burstTime) / cycle),
                                           std::floor((firstAlive - burstTime) / cycle)});
            for (double n = first; particles_.size() < cap; n += 1.0) {
                const double at = burstTime + n * cycle;
                // A burst exactly at the frame's end is left to the next frame, which starts
                // there, so it fires once.
                if (at >= static_cast<double>(emitEnd)) break;
                if (at < static_cast<double>(start)) continue;
                const auto age = static_cast<float>(std::max(0.0, static_cast<double>(end) - at));
                for (int i = 0; i < burst.count && particles_.size() < cap; ++i) {
                    EmitOne(placement, static_cast<float>(at), age, gravity);
                }
            }
        }
    }
    // A looping clock wraps, 6.2 becoming 1.2 for a length of 5; a one-shot clock runs past the
    // length, which marks its end.
    time_ = looping ? std::fmod(end, length) : end;
}

ParticleSystem::Placement ParticleSystem::EmissionPlacement() const {
    Placement placement;
    if (storedSpace_ == ParticleSimulationSpace::world) {
        placement.toSimulation = transform().localToWorldMatrix();
        // Rotation alone turns the velocity, so the emitter's scale stretches the shape but does
        // not change the launch speed.
        placement.turn = transform().rotation();
    }
    return placement;
}

void ParticleSystem::EmitOne(const Placement& placement, float atTime, float age, Vec3 gravity) {
    // Sampled before the lifetime test, so a birth dropped as dead still takes its sample.
    const ParticleEmitPoint from = shape.Sample(scene().random(), atTime);
    Particle p;
    p.position = Vec3(placement.toSimulation * Vec4(from.position, 1.0f));
    p.velocity = placement.turn * from.direction * startSpeed;
    p.startLifetime = startLifetime;
    p.remainingLifetime = startLifetime - age;
    p.size = startSize;
    p.color = startColor;
    if (p.remainingLifetime <= 0.0f) return;
    p.velocity += gravity * age;
    p.position += p.velocity * age;
    particles_.push_back(p);
}

Vec3 ParticleSystem::SimulationGravity() {
    if (gravityModifier == 0.0f) return Vec3(0.0f);
    if (world_ == nullptr) world_ = &scene().Service<ParticleWorld>();
    const Vec3 g = world_->gravity * gravityModifier;
    if (storedSpace_ == ParticleSimulationSpace::world) return g;
    // Turned and scaled into the emitter's frame: under an unrotated emitter scaled by 2, a
    // gravity of -9.81 becomes -4.905 locally, which is -9.81 again once drawn in the world.
    return glm::mat3(transform().worldToLocalMatrix()) * g;
}

// Never 0, so the burst division and the fmod in RunEmission stay defined.
float ParticleSystem::cycleLength() const { return std::max(duration, minimumDuration); }

}  // namespace engine
