// Per-frame cost of 20 particle systems holding 200 live particles each (the steady state of
// a diorama's effects), alone and with every system's particles read, edited and written
// back each frame; with the heap allocations per frame (expected: zero).

#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"

namespace {

constexpr int kSystems = 20;
constexpr int kParticles = 200;
constexpr float kDt = 1.0f / 60.0f;

// Rewrites its system's particles every frame, as a routine steering ground particles does.
struct Steerer : engine::BehaviourOf<Steerer> {
    engine::ParticleSystem* system = nullptr;
    std::vector<engine::Particle> buffer;
    void Update() override {
        const int n = system->GetParticles(buffer);
        for (engine::Particle& p : buffer) {
            p.velocity = engine::Vec3(0.0f, 0.0f, 1.8f);
            if (p.position.z > 7.5f) p.remainingLifetime = 0.0f;
        }
        system->SetParticles(buffer, n);
    }
};

// 20 systems at their particle limit: 2 s lifetime at 100 per second, half simulated in
// world space, half with gravity.
void Populate(engine::Scene& scene, bool steered) {
    for (int i = 0; i < kSystems; ++i) {
        engine::GameObject& o = scene.CreateObject("Effect");
        o.transform().SetPosition(engine::Vec3(static_cast<float>(i), 0.0f, 0.0f));
        auto& ps = o.AddBehaviour<engine::ParticleSystem>();
        ps.maxParticles = kParticles;
        ps.startLifetime = 2.0f;
        ps.startSpeed = 1.0f;
        ps.emission.rateOverTime = 100.0f;
        ps.shape.shapeType = i % 2 == 0 ? engine::ParticleShapeType::sphere : engine::ParticleShapeType::cone;
        if (i % 2 == 1) ps.simulationSpace = engine::ParticleSimulationSpace::world;
        if (i % 4 < 2) ps.gravityModifier = 0.2f;
        if (steered) o.AddBehaviour<Steerer>().system = &ps;
    }
    for (int i = 0; i < 180; ++i) scene.Step(kDt);  // fill up and settle
}

void Run(benchmark::State& state, bool steered) {
    engine::Scene scene;
    Populate(scene, steered);
    long live = 0;
    for (const auto* ps : scene.FindAll<engine::ParticleSystem>()) live += ps->particleCount();
    const long before = bench::allocations.load();
    for (auto _ : state) scene.Step(kDt);
    // Read before the counters map below allocates its entries.
    const long allocated = bench::allocations.load() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["particles"] = static_cast<double>(live);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
}

void BM_ParticleFrame(benchmark::State& state) { Run(state, false); }
void BM_ParticleFrameWithRewrite(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleFrameWithRewrite)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
