// Per-frame cost of 500 dynamic bodies (half capsules, half spheres) on a triangle-mesh
// ground: while they drop and pile up, and once they lie on the ground.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

constexpr int kBodies = 500;
constexpr int kGridCells = 32;  // ground of 32 x 32 quads, 2048 triangles
constexpr float kGroundHalf = 20.0f;
constexpr float kDt = 1.0f / 60.0f;

// A gently rolling ground, so contacts land on many different triangles.
void AddGround(engine::Scene& scene) {
    std::vector<engine::Vec3> positions;
    std::vector<std::uint32_t> indices;
    const float step = 2.0f * kGroundHalf / kGridCells;
    for (int z = 0; z <= kGridCells; ++z) {
        for (int x = 0; x <= kGridCells; ++x) {
            const float px = -kGroundHalf + step * static_cast<float>(x);
            const float pz = -kGroundHalf + step * static_cast<float>(z);
            positions.emplace_back(px, 0.3f * std::sin(0.4f * px) * std::cos(0.3f * pz), pz);
        }
    }
    const auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * (kGridCells + 1) + x); };
    for (int z = 0; z < kGridCells; ++z) {
        for (int x = 0; x < kGridCells; ++x) {
            indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            indices.insert(indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    }
    engine::GameObject& ground = scene.CreateObject("Ground");
    ground.AddBehaviour<engine::MeshCollider>().SetMesh(std::move(positions), std::move(indices));
}

// 500 bodies in a 10 x 10 lattice of 5 layers, each turned a little differently.
std::unique_ptr<engine::Scene> MakeScene() {
    auto scene = std::make_unique<engine::Scene>();
    scene->log().SetEcho(false);
    AddGround(*scene);
    for (int i = 0; i < kBodies; ++i) {
        const int x = i % 10;
        const int z = (i / 10) % 10;
        const int layer = i / 100;
        engine::GameObject& o = scene->CreateObject(i % 2 == 0 ? "Capsule" : "Sphere");
        o.transform().SetPosition({-13.5f + 3.0f * static_cast<float>(x), 2.0f + 2.5f * static_cast<float>(layer),
                                   -13.5f + 3.0f * static_cast<float>(z)});
        o.transform().SetEulerAngles({static_cast<float>(17 * i % 90), static_cast<float>(31 * i % 360), 0.0f});
        if (i % 2 == 0) {
            auto& capsule = o.AddBehaviour<engine::CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.height = 1.2f;
        } else {
            o.AddBehaviour<engine::SphereCollider>().radius = 0.4f;
        }
        o.AddBehaviour<engine::Rigidbody>();
    }
    return scene;
}

// The first 1.5 s: everything falls, lands and piles up; the scene is rebuilt (untimed)
// every 90 frames.
void BM_PhysicsDropping(benchmark::State& state) {
    std::unique_ptr<engine::Scene> scene;
    int frame = 90;
    for (auto _ : state) {
        if (frame == 90) {
            state.PauseTiming();
            scene = MakeScene();
            frame = 0;
            state.ResumeTiming();
        }
        scene->Step(kDt);
        ++frame;
    }
    state.counters["bodies"] = kBodies;
}
BENCHMARK(BM_PhysicsDropping)->Unit(benchmark::kMillisecond);

// After 5 s: the bodies lie on the ground (they never sleep, so each is still solved).
void BM_PhysicsResting(benchmark::State& state) {
    std::unique_ptr<engine::Scene> scene = MakeScene();
    for (int i = 0; i < 300; ++i) scene->Step(kDt);
    for (auto _ : state) scene->Step(kDt);
    state.counters["bodies"] = kBodies;
}
BENCHMARK(BM_PhysicsResting)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
