/*
 * Drives a whole scene to check when cameras draw, where their pixels go and how they are read
 * back. A fixture sets up a scene with an 8x6 screen; tests add cameras, advance a frame with
 * Step, then inspect targets, the scene's log or a recording backend. ReadPixels takes its source
 * from the active render target, or from the screen when none is set, so tests that capture a
 * camera's texture must activate it first. Texture loading is covered too, as its requests
 * complete within a frame.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/screen_service.h"
#include "engine/render/camera.h"
#include "engine/render/png_codec.h"

namespace engine {

namespace {

// Records which camera drew into which target, in order.
class RecordingBackend final : public RenderBackend {
public:
    // The log is held by reference, so it must outlive any rendering through this backend.
    explicit RecordingBackend(std::vector<std::string>& log) : log_(log) {}
    void Render(const Camera& camera, RenderTarget& target) override {
        // A target without a name is recorded as "target".
        log_.push_back(camera.object().name() + "->" + (target.name().empty() ? "target" : target.name()));
    }

private:
    std::vector<std::string>& log_;
};

class RenderSystemTest : public testing::Test {
protected:
    RenderSystemTest() {
        scene.log().SetEcho(false);
        scene.Service<ScreenService>().screen().SetSize(8, 6);
    }

    // Adds an enabled camera on a new object. It draws to the screen unless the test gives it a
    // targetTexture.
    Camera& AddCamera(const char* name, float depth) {
        Camera& camera = scene.CreateObject(name).AddBehaviour<Camera>();
        camera.depth = depth;
        return camera;
    }

    Scene scene;
    // Initialised from scene, so it must stay declared after it.
    RenderSystem& render = scene.Service<RenderSystem>();
};

}  // namespace

TEST_F(RenderSystemTest, ReadBackOfACameraTargetGivesItsClearColour) {
    Camera& camera = AddCamera("capture", 0);
    camera.backgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
    camera.targetTexture = std::make_shared<RenderTarget>(4, 3, 24);
    scene.Step(1.0f / 60.0f);

    render.SetActiveRenderTarget(camera.targetTexture);
    Texture picture(4, 3, TextureFormat::rgb24);
    EXPECT_TRUE(render.ReadPixels(picture, {0, 0, 4, 3}, 0, 0));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The channels are stored as bytes: 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 =
            // 153.
            EXPECT_EQ(picture.GetPixel(x, y), (Color{51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1.0f}));
        }
    }
    // And the picture survives PNG encoding.
    const PngDecodeResult decoded = DecodePng(EncodePng(picture).bytes);
    ASSERT_TRUE(decoded.texture);
    EXPECT_EQ(decoded.texture->rawData(), picture.rawData());
}

// A copy asked for is made in the camera's next render of the frame, once; the null
// backend's copy is what it drew (the clear colour); a picture backend draws pictures only.
TEST_F(RenderSystemTest, ACopyBeforeTheUiIsMadeOnceAndPicturesUseThePictureBackend) {
    Camera& camera = AddCamera("Main", 0.0f);
    camera.backgroundColor = Color{0.0f, 1.0f, 0.0f, 1.0f};
    auto copy = std::make_shared<RenderTarget>(8, 6);
    camera.copyBeforeUi = copy;
    scene.Step(1.0f / 60.0f);
    // The request is cleared once served, so later frames do not copy again.
    EXPECT_EQ(camera.copyBeforeUi, nullptr);
    EXPECT_EQ(copy->GetPixel(3, 2), camera.backgroundColor);

    EXPECT_TRUE(render.picturesDrawnByFrames());
    std::vector<std::string> drawn;
    RecordingBackend pictures(drawn);
    render.SetPictureBackend(&pictures);
    EXPECT_FALSE(render.picturesDrawnByFrames());
    // The frame adds nothing to the log, as the picture backend is only used by RenderPicture.
    // That leaves exactly one entry.
    scene.Step(1.0f / 60.0f);
    render.RenderPicture(camera);
    EXPECT_EQ(drawn, std::vector<std::string>{"Main->Screen"});
    // The backend is a local that dies before the fixture's scene, so the render system must let
    // go of its pointer here.
    render.SetPictureBackend(nullptr);
}

TEST_F(RenderSystemTest, RenderOnceDrawsADisabledCameraAtOnce) {
    Camera& camera = AddCamera("compositor", 0);
    camera.SetEnabled(false);
    camera.backgroundColor = {1, 0, 0, 1};
    camera.targetTexture = std::make_shared<RenderTarget>(2, 2);
    // The frame passes over the disabled camera, so its target still reads transparent black.
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(camera.targetTexture->GetPixel(0, 0), (Color{0, 0, 0, 0}));

    camera.Render();
    EXPECT_EQ(camera.targetTexture->GetPixel(1, 1), (Color{1, 0, 0, 1}));
}

TEST_F(RenderSystemTest, CamerasRenderInDepthOrderEveryFrame) {
    std::vector<std::string> drawn;
    render.SetBackend(std::make_unique<RecordingBackend>(drawn));
    // Gives the screen target a name the log entries can be matched against.
    render.screenTarget().SetName("screen");
    AddCamera("ui", 2);
    AddCamera("main", -1).targetTexture = std::make_shared<RenderTarget>(2, 2);
    AddCamera("firstOfTwo", 0);
    // Shares depth 0 with the camera before it, so the pair must keep the order in which they were
    // added.
    AddCamera("secondOfTwo", 0);
    // This camera and the hidden one have the lowest depths and would head the list if they were
    // drawn.
    AddCamera("off", -5).SetEnabled(false);
    Camera& hidden = AddCamera("hidden", -4);
    hidden.object().SetActive(false);

    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(drawn, (std::vector<std::string>{"main->target", "firstOfTwo->screen", "secondOfTwo->screen", "ui->screen"}));

    drawn.clear();
    // Once its object is active, the hidden camera's depth of -4 puts it ahead of main at -1.
    hidden.object().SetActive(true);
    scene.Destroy(scene.FindObject("ui")->transform().object());
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(drawn, (std::vector<std::string>{"hidden->screen", "main->target", "firstOfTwo->screen", "secondOfTwo->screen"}));
}

TEST_F(RenderSystemTest, ScreenFollowsTheScreenSizeAndServesReadBackWithoutActiveTarget) {
    Camera& camera = AddCamera("main", 0);
    camera.backgroundColor = {0, 1, 0, 1};
    // The aspect is already right before the first frame.
    EXPECT_FLOAT_EQ(camera.aspect(), 8.0f / 6.0f);
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(render.screenTarget().width(), 8);

    Texture shot(8, 6, TextureFormat::rgb24);
    EXPECT_TRUE(render.ReadPixels(shot, {0, 0, 8, 6}, 0, 0));
    EXPECT_EQ(shot.GetPixel(7, 5), (Color{0, 1, 0, 1}));

    scene.Service<ScreenService>().screen().SetSize(3, 4);
    // The camera reports the new size at once, without a Step in between.
    EXPECT_EQ(camera.pixelWidth(), 3);
    EXPECT_EQ(camera.pixelHeight(), 4);
}

TEST_F(RenderSystemTest, ReadBackThatDoesNotFitIsLogged) {
    auto target = std::make_shared<RenderTarget>(4, 4);
    target->SetName("shot");
    render.SetActiveRenderTarget(target);
    Texture small(2, 2, TextureFormat::rgb24);
    EXPECT_FALSE(render.ReadPixels(small, {0, 0, 4, 4}, 0, 0));
    // Exactly one line is expected, so a failed read must be logged once.
    ASSERT_EQ(scene.log().lines().size(), 1u);
    EXPECT_NE(scene.log().lines()[0].find("shot of 4x4 into 2x2"), std::string::npos) << scene.log().lines()[0];

    render.SetActiveRenderTarget(nullptr);
    EXPECT_EQ(render.activeRenderTarget(), nullptr);
}

TEST_F(RenderSystemTest, TextureLoadsCompleteInTheFramesRenderPhase) {
    const auto path = std::filesystem::path(testing::TempDir()) / "render_system_load.png";
    Texture picture(2, 1, TextureFormat::rgb24);
    const auto png = EncodePng(picture).bytes;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(png.data(), 1, png.size(), file);
    // Closing flushes the bytes, so the loader finds a complete file.
    std::fclose(file);

    auto request = render.textureLoader().Load("file://" + path.string());
    // Load only queues the request. The next Step carries it out and fills in either the texture
    // or the error.
    EXPECT_FALSE(request->done);
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(request->done);
    ASSERT_TRUE(request->texture) << request->error;
    std::filesystem::remove(path);
}

}  // namespace engine
