#pragma once
// A silent scene stepped at 1/64 s, a frame time that sums exactly in binary, so burst
// times and cycle ends fall on known frames.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"

namespace engine::testing {

inline constexpr float frameTime = 1.0f / 64.0f;

class ParticlesFixture {
public:
    explicit ParticlesFixture(std::uint64_t seed = 1) : scene(seed) { scene.log().SetEcho(false); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(frameTime);
    }

    // A system with no rate emission and a long lifetime, for tests that set what they need.
    ParticleSystem& System(const std::string& name = "Emitter", GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        ParticleSystem& ps = o.AddBehaviour<ParticleSystem>();
        ps.emission.rateOverTime = 0.0f;
        ps.startLifetime = 100.0f;
        return ps;
    }

    Scene scene;
};

}  // namespace engine::testing
