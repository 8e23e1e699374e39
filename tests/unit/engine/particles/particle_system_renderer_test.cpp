/*
 * Checks that particles become camera-facing quads in world space, added to the caller's list with
 * four vertices per particle. The renderer finds the ParticleSystem on its own object and gets the
 * camera only as a right and an up vector, so no camera object is needed. Disabling it stops the
 * drawing but not the particles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/particle_system_renderer.h"
#include "particles_fixture.h"

namespace engine::testing {
namespace {

TEST(ParticleSystemRenderer, QuadsFaceTheCameraAroundEachParticleInWorldSpace) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ParticleSystemRenderer& renderer = ps.object().AddBehaviour<ParticleSystemRenderer>();
    ps.transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    Particle p;
    p.position = Vec3(0.0f, 1.0f, 0.0f);
    // SetParticles drops particles without lifetime, so this has to be above zero.
    p.remainingLifetime = 1.0f;
    p.size = 2.0f;
    p.color = {0.5f, 0.5f, 1.0f, 0.25f};
    ps.SetParticles(std::vector<Particle>{p, p}, 2);

    std::vector<ParticleVertex> vertices;
    // A camera looking along world -X: its right is +Z, its up +Y.
    renderer.AppendQuads(Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, 1.0f, 0.0f), vertices);
    ASSERT_EQ(vertices.size(), 8u);
    // The centre is (10, 0, 0) + (0, 1, 0) = (10, 1, 0), and size 2 puts each corner 1 away along
    // right and up. The first is centre - right - up = (10, 0, -1); lower right, upper right and
    // upper left follow.
    const Vec3 corners[4] = {{10.0f, 0.0f, -1.0f}, {10.0f, 0.0f, 1.0f}, {10.0f, 2.0f, 1.0f}, {10.0f, 2.0f, -1.0f}};
    const Vec2 uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vertices[static_cast<std::size_t>(i)].position, corners[i]) << i;
        EXPECT_EQ(vertices[static_cast<std::size_t>(i)].uv, uvs[i]) << i;
        EXPECT_EQ(vertices[static_cast<std::size_t>(i)].color, p.color) << i;
    }
}

TEST(ParticleSystemRenderer, DrawsNothingWhileDisabledOrWithoutASystem) {
    ParticlesFixture f;
    ParticleSystem& ps = f.System();
    ps.Emit(3);
    ParticleSystemRenderer& renderer = ps.object().AddBehaviour<ParticleSystemRenderer>();
    // Its object has no ParticleSystem, so AppendQuads has to cope with a null system.
    ParticleSystemRenderer& alone = f.scene.CreateObject("Alone").AddBehaviour<ParticleSystemRenderer>();
    EXPECT_EQ(alone.system(), nullptr);
    EXPECT_EQ(renderer.system(), &ps);

    std::vector<ParticleVertex> vertices;
    const Vec3 right(1.0f, 0.0f, 0.0f);
    const Vec3 up(0.0f, 1.0f, 0.0f);
    alone.AppendQuads(right, up, vertices);
    EXPECT_TRUE(vertices.empty());
    renderer.SetEnabled(false);
    renderer.AppendQuads(right, up, vertices);
    EXPECT_TRUE(vertices.empty());
    renderer.SetEnabled(true);
    renderer.AppendQuads(right, up, vertices);
    // 3 particles * 4 vertices; the two calls before added none.
    EXPECT_EQ(vertices.size(), 12u);

    // Hidden particles still move on.
    renderer.SetEnabled(false);
    const Vec3 before = ps.particles()[0].position;
    f.Frames(4);
    EXPECT_NE(ps.particles()[0].position, before);
}

}  // namespace
}  // namespace engine::testing
