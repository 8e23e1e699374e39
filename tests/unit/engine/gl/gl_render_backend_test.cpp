#include "engine/gl/gl_render_backend.h"

#include <gtest/gtest.h>

#include "engine/ar/tracker_service.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/light.h"
#include "engine/render/primitives.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/unit/engine/gl/gl_scene_fixture.h"

namespace engine::gl {

namespace {

template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (ch == ' ') ch = '_';
    }
    return name;
}

Color Times(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

const Color surface{0.5f, 0.25f, 0.75f, 1.0f};
constexpr float ambient = 0.2f;

struct LightCase {
    const char* name;
    LightType type;
    Vec3 position;
    Vec3 eulerAngles;
    float range;
    float expectedLight;  // on the cube's face towards the camera, ambient included
};

// The cube's front face lies at z = 4.5, facing the camera (its normal is -Z).
const LightCase lightCases[] = {
    {"directional along the view", LightType::directional, {}, {0, 0, 0}, 0.0f, ambient + 0.6f},
    {"directional grazing the face", LightType::directional, {}, {0, 90, 0}, 0.0f, ambient},
    {"directional from behind", LightType::directional, {}, {0, 180, 0}, 0.0f, ambient},
    // One unit from the face at range 3: (1 - 1/9)^2 of the light.
    {"point within range", LightType::point, {0, 0, 3.5f}, {}, 3.0f, ambient + 0.6f * (64.0f / 81.0f)},
    {"point out of range", LightType::point, {0, 0, 3.5f}, {}, 0.9f, ambient},
};

// A camera whose picture is red in its top half and blue below, rows top first as
// cameras deliver them; each call of NextPicture makes the halves trade colours.
class HalvesCamera final : public CameraSource {
public:
    HalvesCamera() { Paint(); }
    const CameraFrame& LatestFrame() override { return frame_; }
    CameraFacing facing() const override { return CameraFacing::back; }
    void NextPicture() {
        swapped_ = !swapped_;
        Paint();
    }

private:
    void Paint() {
        frame_.width = 4;
        frame_.height = 3;
        frame_.rgb.assign(4 * 3 * 3, 0);
        for (int row = 0; row < 3; ++row) {
            const bool top = row == 0;
            const std::size_t channel = (top != swapped_) ? 0 : 2;
            for (int x = 0; x < 4; ++x) frame_.rgb[static_cast<std::size_t>(row * 4 + x) * 3 + channel] = 255;
        }
        ++frame_.frameNumber;
    }
    CameraFrame frame_;
    bool swapped_ = false;
};

}  // namespace

class LitCubeTest : public GlSceneTest, public testing::WithParamInterface<LightCase> {};

TEST_P(LitCubeTest, FaceColourIsAmbientPlusLight) {
    const LightCase& c = GetParam();
    backend->SetAmbientLight({ambient, ambient, ambient, 1.0f});
    AddCamera();
    AddMesh("Cube", Primitives::Box(), MakeMaterial(ShaderKind::lit, surface), {0, 0, 5});
    GameObject& lamp = scene->CreateObject("Lamp");
    lamp.transform().SetPosition(c.position);
    lamp.transform().SetEulerAngles(c.eulerAngles);
    Light& light = lamp.AddBehaviour<Light>();
    light.type = c.type;
    light.range = c.range;
    light.intensity = 0.6f;
    Frame();
    EXPECT_TRUE(Near(Centre(), Times(surface, c.expectedLight)));
    // The cube covers the middle only; the clear colour stays around it.
    EXPECT_TRUE(Near(Pixel(1, 1), {0, 0, 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Lights, LitCubeTest, testing::ValuesIn(lightCases), CaseName<LightCase>);

TEST_F(GlSceneTest, UnlitSurfacesIgnoreLightsAndLitOnesWithoutLightsShowAmbient) {
    backend->SetAmbientLight({ambient, ambient, ambient, 1.0f});
    AddCamera();
    AddMesh("Unlit", Primitives::Box(), MakeMaterial(ShaderKind::unlit, surface), {-1.2f, 0, 5});
    AddMesh("Lit", Primitives::Box(), MakeMaterial(ShaderKind::lit, surface), {1.2f, 0, 5});
    Frame();
    // +X is to the camera's right, so the lit box shows in the right half.
    EXPECT_TRUE(Near(Pixel(width / 2 - 8, height / 2), surface));
    EXPECT_TRUE(Near(Pixel(width / 2 + 8, height / 2), Times(surface, ambient)));
}

// Each mix of lights and textures draws with a program of its own: lights that come, go or
// change between frames reach every material, textured or not, including a program built
// in an earlier frame.
TEST_F(GlSceneTest, LightsThatChangeBetweenFramesReachTexturedAndPlainMaterials) {
    backend->SetAmbientLight({ambient, ambient, ambient, 1.0f});
    AddCamera();
    auto grey = std::make_shared<Texture>(1, 1, TextureFormat::rgb24);
    grey->Fill({0.5f, 0.5f, 0.5f, 1.0f});
    auto textured = MakeMaterial(ShaderKind::lit, surface);
    textured->SetMainTexture(grey);
    AddMesh("Plain", Primitives::Box(), MakeMaterial(ShaderKind::lit, surface), {-1.2f, 0, 5});
    AddMesh("Textured", Primitives::Box(), textured, {1.2f, 0, 5});
    GameObject& sun = scene->CreateObject("Sun");
    Light& key = sun.AddBehaviour<Light>();
    key.type = LightType::directional;
    key.intensity = 0.6f;
    GameObject& lamp = scene->CreateObject("Lamp");
    lamp.transform().SetPosition({0, 0, -400.0f});
    Light& point = lamp.AddBehaviour<Light>();
    point.range = 40000.0f;
    point.intensity = 0.3f;
    point.SetEnabled(false);

    struct Step {
        float keyIntensity;
        bool pointOn;
        float expectedLight;  // on the boxes' faces towards the camera
    };
    // The lamp is far behind the camera and reaches far: nearly its full light on both faces.
    constexpr float lampOnFace = 0.3f;
    const Step steps[] = {
        {0.6f, false, ambient + 0.6f},
        {0.6f, true, ambient + 0.6f + lampOnFace},
        {0.3f, false, ambient + 0.3f},
    };
    for (const Step& step : steps) {
        key.intensity = step.keyIntensity;
        point.SetEnabled(step.pointOn);
        Frame();
        EXPECT_TRUE(Near(Pixel(width / 2 - 8, height / 2), Times(surface, step.expectedLight))) << step.expectedLight;
        EXPECT_TRUE(Near(Pixel(width / 2 + 8, height / 2), Times(surface, 0.5f * step.expectedLight))) << step.expectedLight;
    }
}

TEST_F(GlSceneTest, MeshesWithoutNormalsAreLitAndMirroredMeshesKeepTheirFronts) {
    backend->SetAmbientLight({ambient, ambient, ambient, 1.0f});
    AddCamera();
    Mesh bare;
    bare.SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    bare.SetTriangles({0, 1, 2, 0, 2, 3});
    ASSERT_TRUE(bare.normals().empty());
    AddMesh("Bare", std::move(bare), MakeMaterial(ShaderKind::lit, surface), {-1.2f, 0, 5});
    AddMesh("Mirrored", Primitives::Quad(1, 1), MakeMaterial(ShaderKind::lit, surface), {1.2f, 0, 5})
        .transform()
        .SetLocalScale({-1, 1, 1});
    scene->CreateObject("Sun").AddBehaviour<Light>().type = LightType::directional;
    Frame();
    EXPECT_TRUE(Near(Pixel(width / 2 - 8, height / 2), Times(surface, ambient + 1.0f)));
    EXPECT_TRUE(Near(Pixel(width / 2 + 8, height / 2), Times(surface, ambient + 1.0f)));
}

TEST_F(GlSceneTest, TransparentQuadsBlendBackToFrontWhateverTheirHierarchyOrder) {
    backend->SetAmbientLight({1, 1, 1, 1});
    AddCamera("Main Camera", {0, 0, 1, 1});
    // The near quad comes first in the hierarchy; drawn in that order the far one would
    // end up on top.
    AddMesh("Near", Primitives::Quad(4, 4), MakeMaterial(ShaderKind::transparent, {0, 1, 0, 0.5f}), {0, 0, 4});
    AddMesh("Far", Primitives::Quad(4, 4), MakeMaterial(ShaderKind::transparent, {1, 0, 0, 0.5f}), {0, 0, 6});
    AddMesh("Edge", Primitives::Quad(1, 1), MakeMaterial(ShaderKind::transparent, {1, 0, 0, 0.25f}), {2.2f, 0, 4});
    Frame();
    EXPECT_TRUE(Near(Centre(), {0.25f, 0.5f, 0.25f, 1.0f}));
    // A lone quad of alpha 0.25 over the blue background.
    EXPECT_TRUE(Near(Pixel(width - 6, height / 2), {0.25f, 0.0f, 0.75f, 1.0f}));
}

// Small transparent meshes of one material, one after another, go in one draw: each still
// lit by its own normal and blended in its turn; a mirrored one, winding the other way, in
// a draw of its own.
TEST_F(GlSceneTest, SmallTransparentMeshesOfOneMaterialDrawTogetherAsTheyWouldAlone) {
    backend->SetAmbientLight({0, 0, 0, 1});
    AddCamera();
    scene->CreateObject("Sun").AddBehaviour<Light>().type = LightType::directional;
    const auto glass = MakeMaterial(ShaderKind::transparent, {0.5f, 0, 0, 0.5f});
    AddMesh("Flat", Primitives::Quad(1, 1), glass, {-1.5f, 0, 5});
    AddMesh("Twice", Primitives::Quad(1, 1), glass, {-1.5f, 0, 5});
    AddMesh("Tilted", Primitives::Quad(1, 1), glass, {0, 0, 5}).transform().SetEulerAngles({60, 0, 0});
    AddMesh("Mirrored", Primitives::Quad(1, 1), glass, {1.5f, 0, 5}).transform().SetLocalScale({-1, 1, 1});
    const std::uint64_t drawsBefore = backend->stats().drawCalls;
    Frame();
    EXPECT_EQ(backend->stats().drawCalls - drawsBefore, 2u);
    // Over black: half of 0.5 once, then half of that again over it.
    EXPECT_TRUE(Near(Pixel(width / 2 - 12, height / 2), {0.375f, 0, 0, 1}));
    // Turned 60 degrees from the light: half the light.
    EXPECT_TRUE(Near(Centre(), {0.125f, 0, 0, 1}));
    EXPECT_TRUE(Near(Pixel(width / 2 + 12, height / 2), {0.25f, 0, 0, 1}));
}

TEST_F(GlSceneTest, TransparentSurfacesBehindAnOpaqueOneAreHidden) {
    backend->SetAmbientLight({1, 1, 1, 1});
    AddCamera("Main Camera", {0, 0, 1, 1});
    AddMesh("Glass", Primitives::Quad(4, 4), MakeMaterial(ShaderKind::transparent, {1, 0, 0, 0.5f}), {0, 0, 6});
    AddMesh("Wall", Primitives::Quad(4, 4), MakeMaterial(ShaderKind::unlit, {0, 1, 0, 1}), {0, 0, 4});
    Frame();
    EXPECT_TRUE(Near(Centre(), {0, 1, 0, 1}));
}

TEST_F(GlSceneTest, CullingMaskLeavesOutLayers) {
    const int uiLayer = scene->layers().NameToLayer("UI");
    Camera& camera = AddCamera();
    camera.cullingMask = ~(1 << uiLayer);
    AddMesh("Shown", Primitives::Quad(1, 1), MakeMaterial(ShaderKind::unlit, {1, 0, 0, 1}), {-1, 0, 4});
    AddMesh("OnUiLayer", Primitives::Quad(1, 1), MakeMaterial(ShaderKind::unlit, {0, 1, 0, 1}), {1, 0, 4})
        .SetLayer(uiLayer);
    Frame();
    EXPECT_TRUE(Near(Pixel(width / 2 - 10, height / 2), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Pixel(width / 2 + 10, height / 2), {0, 0, 0, 1}));
}

// A white area whose right edge slopes across the picture over black; its left side covers
// the picture's left border and corners. Targets with a depth buffer smooth in two passes,
// those without in one.
TEST_F(GlSceneTest, EdgeSmoothingSoftensSlopedEdgesAndLeavesFlatAreasAndBordersExact) {
    Camera& camera = AddCamera();
    AddMesh("Slope", Primitives::Quad(8, 8), MakeMaterial(ShaderKind::unlit, {1, 1, 1, 1}), {-3, 0, 4})
        .transform()
        .SetEulerAngles({0, 0, 25});
    struct Case {
        int antiAliasing;
        int depthBits;
    };
    for (const Case c : {Case{1, 24}, Case{4, 24}, Case{4, 0}}) {
        SCOPED_TRACE(testing::Message() << "anti-aliasing " << c.antiAliasing << ", depth bits " << c.depthBits);
        auto target = std::make_shared<RenderTarget>(width, height, c.depthBits);
        target->SetAntiAliasing(c.antiAliasing);
        camera.targetTexture = target;
        camera.Render();
        int between = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float r = target->GetPixel(x, y).r;
                if (r > 0.02f && r < 0.98f) ++between;
            }
        }
        if (c.antiAliasing == 1) {
            EXPECT_EQ(between, 0);
        } else {
            EXPECT_GE(between, height / 2) << "the sloped edge keeps its stairs";
        }
        for (int y = 0; y < height; ++y) {
            EXPECT_TRUE(Near(target->GetPixel(0, y), {1, 1, 1, 1})) << "left border, row " << y;
            EXPECT_TRUE(Near(target->GetPixel(width - 1, y), {0, 0, 0, 1})) << "right border, row " << y;
        }
        EXPECT_TRUE(Near(target->GetPixel(8, height - 1), {1, 1, 1, 1}));
        EXPECT_TRUE(Near(target->GetPixel(8, 0), {1, 1, 1, 1}));
    }
}

TEST_F(GlSceneTest, ReadBackKeepsTheBottomRowFirstAndRightOnTheRight) {
    AddCamera();
    AddMesh("Up", Primitives::Quad(1, 1), MakeMaterial(ShaderKind::unlit, {1, 0, 0, 1}), {0, 1.2f, 4});
    AddMesh("Right", Primitives::Quad(1, 1), MakeMaterial(ShaderKind::unlit, {0, 1, 0, 1}), {1.6f, 0, 4});
    Frame();
    EXPECT_TRUE(Near(Pixel(width / 2, height - 12), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Pixel(width / 2, 12), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(Pixel(width - 14, height / 2), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(Pixel(14, height / 2), {0, 0, 0, 1}));
}

struct TextureCase {
    const char* name;
    TextureWrapMode wrap;
    Vec2 scale;
    Vec2 offset;
    const char* expectedColumns;  // of the quad from left to right, r = red, g = green
};

// The texture is two texels, red on the left and green on the right, sampled as points.
const TextureCase textureCases[] = {
    {"plain", TextureWrapMode::repeat, {1, 1}, {0, 0}, "rrgg"},
    {"offset to the right half", TextureWrapMode::repeat, {0.5f, 1}, {0.5f, 0}, "gggg"},
    {"repeated twice", TextureWrapMode::repeat, {2, 1}, {0, 0}, "rgrg"},
    {"clamped past its edge", TextureWrapMode::clamp, {2, 1}, {0, 0}, "rggg"},
};

class TextureMappingTest : public GlSceneTest, public testing::WithParamInterface<TextureCase> {};

TEST_P(TextureMappingTest, MainTextureOffsetScaleAndWrap) {
    const TextureCase& c = GetParam();
    auto texture = std::make_shared<Texture>(2, 1, TextureFormat::rgb24);
    texture->SetPixel(0, 0, {1, 0, 0, 1});
    texture->SetPixel(1, 0, {0, 1, 0, 1});
    texture->SetFilterMode(FilterMode::point);
    texture->SetWrapMode(c.wrap);
    auto material = MakeMaterial(ShaderKind::unlit, {1, 1, 1, 1});
    material->SetMainTexture(texture);
    material->SetMainTextureScale(c.scale);
    material->SetMainTextureOffset(c.offset);
    AddCamera().orthographic = true;
    // The quad spans the view's full height (orthographic size 5) and 40 of its 64 columns.
    AddMesh("Picture", Primitives::Quad(10.0f * 40.0f / 48.0f, 10), material, {0, 0, 4});
    Frame();
    for (int column = 0; column < 4; ++column) {
        const int x = width / 2 - 20 + 5 + column * 10;
        const Color expected = c.expectedColumns[column] == 'r' ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
        EXPECT_TRUE(Near(Pixel(x, height / 2), expected)) << "column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Textures, TextureMappingTest, testing::ValuesIn(textureCases), CaseName<TextureCase>);

TEST_F(GlSceneTest, TexturesAndMeshesAreUploadedAgainWhenTheyChange) {
    auto texture = std::make_shared<Texture>(1, 1, TextureFormat::rgba32);
    texture->Fill({1, 0, 0, 1});
    auto material = MakeMaterial(ShaderKind::unlit, {1, 1, 1, 1});
    material->SetMainTexture(texture);
    AddCamera();
    GameObject& quad = AddMesh("Quad", Primitives::Quad(1, 1), material, {0, 0, 4});
    Frame();
    ASSERT_TRUE(Near(Centre(), {1, 0, 0, 1}));

    texture->Fill({0, 0, 1, 1});
    Frame();
    EXPECT_TRUE(Near(Centre(), {0, 0, 1, 1}));

    // Moving the quad's vertices to the right empties the centre.
    Mesh& mesh = *quad.GetBehaviour<MeshFilter>()->sharedMesh;
    std::vector<Vec3> moved = mesh.vertices();
    for (Vec3& v : moved) v.x += 1.5f;
    mesh.SetVertices(std::move(moved));
    Frame();
    EXPECT_TRUE(Near(Centre(), {0, 0, 0, 1}));
}

TEST_F(GlSceneTest, SkinnedMeshRenderersDrawTheirMeshRigidly) {
    AddCamera();
    GameObject& body = scene->CreateObject("Body");
    body.transform().SetPosition({0, 0, 4});
    auto& skinned = body.AddBehaviour<SkinnedMeshRenderer>();
    skinned.sharedMesh = std::make_shared<Mesh>(Primitives::Capsule(1.0f, 2.0f));
    skinned.SetSharedMaterial(MakeMaterial(ShaderKind::unlit, {1, 1, 0, 1}));
    Frame();
    EXPECT_TRUE(Near(Centre(), {1, 1, 0, 1}));
}

TEST_F(GlSceneTest, SkinnedMeshesAreDrawnWhereTheirBonesHoldThem) {
    AddCamera();
    GameObject& body = scene->CreateObject("Body");
    body.transform().SetPosition({0, 0, 4});
    GameObject& bone = scene->CreateObject("Bone", &body);
    auto& skinned = body.AddBehaviour<SkinnedMeshRenderer>();
    skinned.sharedMesh = std::make_shared<Mesh>(Primitives::Quad(1.0f, 1.0f));
    auto skin = std::make_shared<SkinData>();
    skin->weights.assign(skinned.sharedMesh->vertexCount(), BoneWeight::Rigid(0));
    skin->bindPoses = {Mat4{1.0f}};
    skinned.skin = skin;
    skinned.bones = {bone.handle()};
    skinned.SetSharedMaterial(MakeMaterial(ShaderKind::unlit, {1, 1, 0, 1}));
    Frame();
    EXPECT_TRUE(Near(Centre(), {1, 1, 0, 1}));
    // The bone carries the quad aside; the renderer's own object stays put.
    bone.transform().SetLocalPosition({1.5f, 0, 0});
    Frame();
    EXPECT_TRUE(Near(Centre(), {0, 0, 0, 1}));
}

TEST_F(GlSceneTest, CamerasDrawInDepthOrderAndDepthOnlyKeepsWhatLiesBeneath) {
    Camera& overlay = AddCamera("Overlay");
    overlay.depth = 1;
    overlay.clearFlags = CameraClearFlags::depthOnly;
    overlay.cullingMask = 1 << 8;
    AddCamera("Main Camera", {0, 0, 1, 1}).cullingMask = 1;
    AddMesh("Back", Primitives::Quad(1, 1), MakeMaterial(ShaderKind::unlit, {1, 0, 0, 1}), {-1, 0, 4});
    AddMesh("Front", Primitives::Quad(1, 1), MakeMaterial(ShaderKind::unlit, {0, 1, 0, 1}), {1, 0, 4}).SetLayer(8);
    Frame();
    EXPECT_TRUE(Near(Pixel(width / 2 - 10, height / 2), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Pixel(width / 2 + 10, height / 2), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(Pixel(2, 2), {0, 0, 1, 1}));
    EXPECT_EQ(backend->stats().cameraRenders, 2u);
}

TEST_F(GlSceneTest, TargetTextureReadsBackThroughTheRenderSystem) {
    Camera& capture = AddCamera("Capture", {0, 0, 0, 1});
    capture.targetTexture = std::make_shared<RenderTarget>(16, 8);
    AddMesh("Left", Primitives::Quad(2, 2), MakeMaterial(ShaderKind::unlit, {1, 0, 0, 1}), {-1.2f, 0, 3});
    capture.Render();

    RenderSystem& render = scene->Service<RenderSystem>();
    render.SetActiveRenderTarget(capture.targetTexture);
    Texture picture(16, 8, TextureFormat::rgb24);
    ASSERT_TRUE(render.ReadPixels(picture, {0, 0, 16, 8}, 0, 0));
    EXPECT_TRUE(Near(picture.GetPixel(4, 4), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(picture.GetPixel(12, 4), {0, 0, 0, 1}));
}

TEST_F(GlSceneTest, ParticlesDrawAsCameraFacingDotsInFrontOfTheBackground) {
    backend->SetAmbientLight({1, 1, 1, 1});
    AddCamera("Main Camera", {0, 0, 1, 1});
    GameObject& smoke = scene->CreateObject("Smoke");
    smoke.transform().SetPosition({0, 0, 4});
    smoke.transform().SetEulerAngles({0, 0, 45});
    auto& system = smoke.AddBehaviour<ParticleSystem>();
    system.playOnAwake = false;
    smoke.AddBehaviour<ParticleSystemRenderer>();
    Particle particle;
    particle.size = 2.0f;
    particle.remainingLifetime = particle.startLifetime = 10.0f;
    particle.color = {1, 0, 0, 1};
    system.SetParticles(std::span<const Particle>(&particle, 1), 1);
    Frame();
    // Solid at its centre, fading out to nothing at the corners of its quad.
    EXPECT_TRUE(Near(Centre(), {1, 0, 0, 1}));
    const Color rim = Pixel(width / 2 + 8, height / 2 + 8);
    EXPECT_GT(rim.b, 0.5f);
}

TEST_F(GlSceneTest, TheTrackersArCameraShowsItsCameraSourceUprightAndUpdated) {
    Camera& camera = AddCamera("AR Camera", {0, 1, 0, 1});
    AddCamera("Other Camera", {0, 1, 0, 1}).targetTexture = std::make_shared<RenderTarget>(8, 8);
    TrackerService& tracker = scene->Service<TrackerService>();
    auto source = std::make_unique<HalvesCamera>();
    HalvesCamera& halves = *source;
    tracker.UseCameraSource(std::move(source));
    tracker.SetArCamera(&camera.object());
    Frame();
    EXPECT_TRUE(Near(Pixel(width / 2, height - 2), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Pixel(width / 2, 2), {0, 0, 1, 1}));
    // Only the AR camera shows it.
    EXPECT_TRUE(Near(scene->FindObject("Other Camera")->GetBehaviour<Camera>()->targetTexture->GetPixel(4, 4),
                     {0, 1, 0, 1}));

    halves.NextPicture();
    Frame();
    EXPECT_TRUE(Near(Pixel(width / 2, height - 2), {0, 0, 1, 1}));
}

TEST_F(GlSceneTest, CameraBackgroundShowsTheSourcePictureOrThePlaceholder) {
    Camera& camera = AddCamera("AR Camera", {1, 0, 0, 1});
    backend->SetCameraBackground(camera.handle(), nullptr);
    AddMesh("Model", Primitives::Quad(1, 1), MakeMaterial(ShaderKind::unlit, {0, 1, 0, 1}), {0, 0, 4});
    Frame();
    // A neutral grey instead of the red clear colour, with the 3D content in front.
    const Color grey = Pixel(2, height / 2);
    EXPECT_NEAR(grey.r, grey.g, 0.01f);
    EXPECT_GT(grey.r, 0.3f);
    EXPECT_LT(grey.r, 0.7f);
    EXPECT_TRUE(Near(Centre(), {0, 1, 0, 1}));

    // A picture three times as wide as it is high covers a 4:3 view with its middle four
    // ninths, so its white outer quarters stay cut off.
    auto picture = std::make_shared<Texture>(12, 4, TextureFormat::rgb24);
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 4; ++y) picture->SetPixel(x, y, x < 3 || x >= 9 ? Color{1, 1, 1, 1} : Color{0, 0, 1, 1});
    }
    picture->SetFilterMode(FilterMode::point);
    backend->SetCameraBackground(camera.handle(), [picture] { return picture; });
    Frame();
    EXPECT_TRUE(Near(Pixel(1, height / 2), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(Pixel(width - 2, height / 2), {0, 0, 1, 1}));
}

}  // namespace engine::gl
