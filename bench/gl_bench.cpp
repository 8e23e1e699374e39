// The GL backend drawing a diorama-sized scene offscreen (EGL surfaceless) at a phone's
// screen size, as the app draws its dioramas: anti-aliased, a ground, a few hundred lit
// meshes, some of them transparent, each on a soft contact shadow, a key light with a sky
// and ground ambient, two point lights, a particle system and a UI canvas, for 600 frames. Reports the median CPU time per frame,
// the draw calls per frame and the heap allocations per frame once the caches are warm.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/offscreen_gl.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/platform/screen_service.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kFrames = 600;
// Each one is added with its own shadow, so 300 meshes make 600 parts besides the ground.
constexpr int kMeshes = 300;

// The mesh and material are shared, not copied, so many parts can refer to one of each. The new
// part becomes the parent's last child, which BuildDiorama relies on to scale it.
void Add(engine::Scene& scene, const std::shared_ptr<engine::Mesh>& mesh, std::shared_ptr<engine::Material> material,
         engine::Vec3 position, engine::GameObject* parent) {
    engine::GameObject& o = scene.CreateObject("Part", parent);
    o.transform().SetLocalPosition(position);
    o.AddBehaviour<engine::MeshFilter>().sharedMesh = mesh;
    o.AddBehaviour<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
}

// Fills an empty scene with a fixed layout: positions, shapes and colours follow from loop
// counters alone, so runs draw the same arrangement and their figures can be compared.
void BuildDiorama(engine::Scene& scene) {
    using namespace engine;
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 6, -10});
    cameraObject.transform().LookAt({0, 0, 0});
    cameraObject.AddBehaviour<Camera>().backgroundColor = {0.6f, 0.75f, 0.9f, 1.0f};

    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    Light& key = sun.AddBehaviour<Light>();
    key.type = LightType::directional;
    key.hemisphere = true;
    key.skyAmbient = {0.55f, 0.62f, 0.72f, 1.0f};
    key.groundAmbient = {0.34f, 0.31f, 0.27f, 1.0f};
    // With range 6 at height 2, each lamp reaches about 5.7 units along the ground, so the two
    // overlap around the middle and parts there are lit by both.
    for (float x : {-3.0f, 3.0f}) {
        GameObject& lamp = scene.CreateObject("Lamp");
        lamp.transform().SetPosition({x, 2, 0});
        lamp.AddBehaviour<Light>().range = 6.0f;
    }

    GameObject& root = scene.CreateObject("Diorama");
    auto texture = std::make_shared<Texture>(64, 64, TextureFormat::rgb24);
    for (int y = 0; y < 64; ++y) {
        // Squares of 8 texels, 8 to a side: texel (0, 0) gives an even sum and the lighter green,
        // texel (8, 0) an odd one and the darker.
        for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, ((x / 8 + y / 8) % 2) != 0 ? Color{0.4f, 0.7f, 0.3f, 1} : Color{0.5f, 0.8f, 0.4f, 1});
    }
    auto ground = std::make_shared<Material>("Ground", ShaderKind::lit);
    ground->SetMainTexture(texture);
    ground->SetMainTextureScale({4, 4});
    Add(scene, std::make_shared<Mesh>(Primitives::Plane(12, 12)), ground, {0, 0, 0}, &root);

    const std::vector<std::shared_ptr<Mesh>> shapes = {
        std::make_shared<Mesh>(Primitives::Box()), std::make_shared<Mesh>(Primitives::Sphere(1.0f, 16, 12)),
        std::make_shared<Mesh>(Primitives::Cylinder(0.6f, 1.5f, 16)), std::make_shared<Mesh>(Primitives::Cone(1.0f, 1.5f, 16)),
        std::make_shared<Mesh>(Primitives::Capsule(0.5f, 1.5f, 12, 4))};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 8; ++i) {
        // The last two of the eight materials are transparent. Over 300 meshes that makes 74
        // transparent parts and 226 lit ones.
        const bool transparent = i >= 6;
        auto m = std::make_shared<Material>("M" + std::to_string(i), transparent ? ShaderKind::transparent : ShaderKind::lit);
        m->SetColor({0.3f + 0.08f * static_cast<float>(i), 0.5f, 0.9f - 0.1f * static_cast<float>(i), transparent ? 0.5f : 1.0f});
        materials.push_back(m);
    }
    auto shadowTexture = std::make_shared<Texture>(64, 64, TextureFormat::rgba32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Distance from the centre, which lies between texels 31 and 32, in units of half the
            // width. The middle of an edge gives about 0.98, so alpha is nearly gone there; a
            // corner gives about 1.39, and the clamp keeps its alpha at 0 instead of negative.
            const float d = glm::length(Vec2{static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f}) / 32.0f;
            shadowTexture->SetPixel(x, y, {1, 1, 1, glm::clamp(1.0f - d, 0.0f, 1.0f)});
        }
    }
    auto shadow = std::make_shared<Material>("ContactShadow", ShaderKind::transparent);
    shadow->SetColor({0.1f, 0.15f, 0.2f, 0.45f});
    shadow->SetMainTexture(shadowTexture);
    auto shadowMesh = std::make_shared<Mesh>(Primitives::Plane(0.5f, 0.5f, 1, 1));
    for (int i = 0; i < kMeshes; ++i) {
        // Twenty columns and fifteen rows, kept inside the 12 by 12 ground: x runs from -5.2 to
        // 5.25 and z from -5.0 to 4.8. Mesh 47 is column 7 of row 2, at x -1.35 and z -3.6.
        const float x = static_cast<float>(i % 20) * 0.55f - 5.2f;
        const float z = static_cast<float>(i / 20) * 0.7f - 5.0f;
        // Raised slightly, because a shadow at the ground's own height would flicker against it in
        // the depth test.
        Add(scene, shadowMesh, shadow, {x, 0.01f, z}, &root);
        // Five shapes and eight materials share no factor, so the pairs repeat only after 40
        // meshes and each shape appears with each material.
        Add(scene, shapes[static_cast<std::size_t>(i) % shapes.size()], materials[static_cast<std::size_t>(i) % materials.size()],
            {x, 0.4f, z}, &root);
        // The last child is the shape just added. The shadow must therefore be added before it, or
        // the shadow would be shrunk instead.
        root.child(root.childCount() - 1).transform().SetLocalScale(Vec3{0.4f});
    }

    GameObject& dust = scene.CreateObject("Dust");
    dust.transform().SetPosition({0, 1, 0});
    auto& particles = dust.AddBehaviour<ParticleSystem>();
    particles.startSpeed = 0.3f;
    particles.startSize = 0.2f;
    // At 60 a second and a five-second lifetime, about 300 particles are alive once the count
    // settles.
    particles.emission.rateOverTime = 60.0f;
    particles.shape.shapeType = ParticleShapeType::box;
    dust.AddBehaviour<ParticleSystemRenderer>();

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.SetLayer(scene.layers().NameToLayer("UI"));
    canvas.AddBehaviour<Canvas>();
    for (int i = 0; i < 3; ++i) {
        GameObject& button = scene.CreateObject("Button", &canvas);
        UIRect& r = button.AddBehaviour<UIRect>();
        // Centres at -300, 0 and 300 with a width of 250 leave gaps of 50 between the buttons.
        r.SetAnchoredPosition({-300.0f + 300.0f * static_cast<float>(i), -800.0f});
        r.SetSizeDelta({250, 120});
        button.AddBehaviour<Image>().color = {1, 1, 1, 0.8f};
        GameObject& label = scene.CreateObject("Label", &button);
        Text& text = label.AddBehaviour<Text>();
        text.text = "Page " + std::to_string(i + 1);
        text.alignment = TextAnchor::middleCenter;
        text.color = {0.1f, 0.1f, 0.1f, 1};
    }
}

void BM_DioramaFrames(benchmark::State& state) {
    bench::OffscreenGl gl = bench::CreateOffscreenGl(state);
    if (gl.backend == nullptr) return;
    // Taken before ownership moves to the render system below, because gl.backend is empty
    // afterwards and the draw counts are still needed. The scene is declared after gl, so it is
    // destroyed first, while the GL context still exists.
    engine::gl::GlRenderBackend* backend = gl.backend.get();
    engine::Scene scene;
    scene.log().SetEcho(false);
    scene.Service<engine::ScreenService>().screen().SetSize(kWidth, kHeight);
    scene.Service<engine::RenderSystem>().SetBackend(std::move(gl.backend));
    scene.Service<engine::RenderSystem>().SetScreenAntiAliasing(4);
    BuildDiorama(scene);

    std::vector<double> frameMs;
    // Room for all samples is taken up front, and clear keeps it, so push_back adds no allocation
    // of its own to the counted frames.
    frameMs.reserve(kFrames);
    for (auto _ : state) {
        frameMs.clear();
        // Warm-up: uploads, atlas glyphs and buffer growth happen here, not in the figures;
        // six seconds let the dust (five-second lifetimes) reach its steady count.
        for (int i = 0; i < 360; ++i) scene.Step(1.0f / 60.0f);
        // Both counters are running totals, so their values after the warm-up are subtracted at
        // the end.
        const long allocationsBefore = bench::allocations.load();
        const std::uint64_t drawsBefore = backend->stats().drawCalls;
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            scene.Step(1.0f / 60.0f);
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // Read before the state counters are filled, since inserting those entries allocates too.
        const long allocations = bench::allocations.load() - allocationsBefore;
        // Puts only the middle sample in place without a full sort. With 600 samples, index 300 is
        // the upper of the two middle values, and a few slow frames barely move it.
        std::nth_element(frameMs.begin(), frameMs.begin() + kFrames / 2, frameMs.end());
        state.counters["median_frame_ms"] = frameMs[kFrames / 2];
        state.counters["draw_calls_per_frame"] =
            static_cast<double>(backend->stats().drawCalls - drawsBefore) / kFrames;
        state.counters["allocations_per_frame"] = static_cast<double>(allocations) / kFrames;
    }
    state.SetLabel(gl.context->renderer());
}
// One iteration already steps 960 frames, warm-up included, so the time the library prints covers
// them all; the per-frame figures are in the counters.
BENCHMARK(BM_DioramaFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
