/*
 * Swaps the background plane between the AR image and a front camera feed, headless, and checks
 * what the plane then shows. The fixture puts a known texture on the plane's material and gives
 * the controller a feed opener that records the device name and returns a fake feed. Tests swap
 * through the controller or its button, then look at the texture, its window, the names opened,
 * the count of open feeds or the log. Swaps come in pairs, so each odd one starts from the AR
 * image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "engine/platform/camera_service.h"
#include "engine/platform/fixed_camera_devices.h"
#include "engine/render/material.h"

namespace app {
namespace {

using engine::CameraDevice;

// A feed that counts how many are open and delivers one picture: 2 x 1, red then blue,
// unless another size is asked for.
class FakeFeed : public engine::CameraSource {
public:
    // The count rises here and falls in the destructor, so it equals the number of feeds alive.
    // The buffer takes three bytes a pixel: 2 x 1 needs 6, which the red and blue list fills
    // exactly; other sizes stay black.
    explicit FakeFeed(int& open, int width = 2, int height = 1) : open_(open) {
        ++open_;
        frame_.width = width;
        frame_.height = height;
        frame_.rgb.assign(static_cast<std::size_t>(width * height * 3), 0);
        if (width == 2 && height == 1) frame_.rgb = {255, 0, 0, 0, 0, 255};
        frame_.frameNumber = 1;
    }
    ~FakeFeed() override { --open_; }
    const engine::CameraFrame& LatestFrame() override { return frame_; }
    engine::CameraFacing facing() const override { return engine::CameraFacing::front; }

private:
    // Refers to the test's own counter, so the count outlives the feed and can be read after it is
    // closed.
    int& open_;
    engine::CameraFrame frame_;
};

class CameraSwapTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = app.Named("BackgroundPlane").GetBehaviour<engine::MeshRenderer>();
        arImage = std::make_shared<engine::Texture>(4, 4, engine::TextureFormat::rgb24, "ARCameraImage");
        // Must be on the material before the first swap, which keeps the texture it finds there
        // for the way back.
        renderer->material()->SetMainTexture(arImage);
        // The size is read when a feed is opened, not here, so a test can change it between swaps.
        app.controller->openCameraFeed = [this](const CameraDevice& device) {
            opened.push_back(device.name);
            return std::make_unique<FakeFeed>(openFeeds, feedWidth, feedHeight);
        };
        app.Frames(1);
    }
    void UseCameras(std::vector<CameraDevice> cameras) {
        app.scene.Service<engine::CameraService>().Use(std::make_unique<engine::FixedCameraDevices>(std::move(cameras)));
    }
    std::shared_ptr<engine::Texture> Shown() { return renderer->material()->mainTexture(); }
    // Searches the whole log since the scene was built, so a line from an earlier swap in the same
    // test also counts.
    bool Logged(const std::string& text) {
        const auto& lines = app.scene.log().lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    testing::AppFixture app;
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<engine::Texture> arImage;
    std::vector<std::string> opened;
    int openFeeds = 0;
    int feedWidth = 2;
    int feedHeight = 1;
};

TEST_F(CameraSwapTest, SwapShowsTheFrontFeedAndTheSecondSwapRestoresExactlyTheArImage) {
    app.controller->SwapCamera();
    EXPECT_TRUE(app.controller->isFrontCam);
    EXPECT_EQ(app.controller->backPlaneTexture, arImage);
    EXPECT_EQ(Shown(), app.controller->frontCamTexture);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(openFeeds, 1);
    ASSERT_EQ(opened, std::vector<std::string>{"Virtual Front Camera"});
    // The swap itself puts the texture on the plane; its size and pixels are checked only once a
    // frame has run.
    app.Frames(1);
    // The feed's picture, its top row at the top.
    EXPECT_EQ(Shown()->width(), 2);
    EXPECT_EQ(Shown()->GetPixel(0, 0).r, 1.0f);
    EXPECT_EQ(Shown()->GetPixel(1, 0).b, 1.0f);
    EXPECT_TRUE(Logged("Virtual Back Camera"));

    app.controller->SwapCamera();
    EXPECT_FALSE(app.controller->isFrontCam);
    // Compares pointers: the very same texture object must return, not a copy with equal pixels.
    EXPECT_EQ(Shown(), arImage);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(openFeeds, 0);

    // Again: one feed at a time, the same AR image kept.
    app.controller->SwapCamera();
    EXPECT_EQ(openFeeds, 1);
    app.controller->SwapCamera();
    EXPECT_EQ(Shown(), arImage);
    EXPECT_EQ(openFeeds, 0);
    EXPECT_TRUE(app.Faults().empty());
}

TEST_F(CameraSwapTest, TheFrontPictureCoversThePlaneKeepingItsShape) {
    // The plane is a 4:3 landscape; what sticks out of it is cut off evenly on both sides.
    struct Case {
        int width, height;
        engine::Vec2 scale, offset;
    };
    // The window is the part of the picture shown. For 2 x 1 the width shown is (4/3) / 2 = 2/3,
    // and half of the remaining 1/3 gives the offset 1/6. For 3 x 4 the height shown is 0.75 /
    // (4/3) = 0.5625, with (1 - 0.5625) / 2 = 0.21875 cut off at each end.
    const std::vector<Case> cases = {
        {2, 1, {2.0f / 3.0f, 1.0f}, {1.0f / 6.0f, 0.0f}},     // wider: sides cropped
        {3, 4, {1.0f, 0.5625f}, {0.0f, 0.21875f}},            // portrait: top and bottom cropped
        {640, 480, {1.0f, 1.0f}, {0.0f, 0.0f}},                // the plane's own shape
    };
    engine::Material& material = *renderer->material();
    for (const Case& c : cases) {
        feedWidth = c.width;
        feedHeight = c.height;
        app.controller->SwapCamera();
        app.Frames(1);
        // Stops the test if this case's picture has not arrived, since the window values would
        // then belong to another shape.
        ASSERT_EQ(Shown()->width(), c.width);
        EXPECT_NEAR(material.mainTextureScale().x, c.scale.x, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(material.mainTextureScale().y, c.scale.y, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(material.mainTextureOffset().x, c.offset.x, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(material.mainTextureOffset().y, c.offset.y, 1e-5f) << c.width << "x" << c.height;
        // The AR image gets its own window back.
        app.controller->SwapCamera();
        EXPECT_EQ(material.mainTextureScale(), engine::Vec2(1.0f));
        EXPECT_EQ(material.mainTextureOffset(), engine::Vec2(0.0f));
    }
}

TEST_F(CameraSwapTest, ChoosesTheFrontFacingElseTheSecondElseTheOnlyCamera) {
    struct Case {
        std::vector<CameraDevice> cameras;
        std::string expected;
    };
    // The front camera is listed first in the first case, so a rule that just took the second
    // device would open "USB" and fail.
    const std::vector<Case> cases = {
        {{{"Front", true, "/dev/video0"}, {"USB", false, "/dev/video2"}}, "Front"},
        {{{"USB A", false, "/dev/video0"}, {"USB B", false, "/dev/video2"}}, "USB B"},
        {{{"Only", false, "/dev/video0"}}, "Only"},
    };
    for (const Case& c : cases) {
        UseCameras(c.cameras);
        // Names pile up over the swaps; clearing them leaves just this case's device to compare.
        opened.clear();
        app.controller->SwapCamera();
        EXPECT_EQ(opened, std::vector<std::string>{c.expected});
        app.controller->SwapCamera();
    }
    EXPECT_TRUE(Logged("the device has one camera"));
}

TEST_F(CameraSwapTest, WithoutACameraTheSwapStillTogglesAndSaysSo) {
    UseCameras({});
    app.controller->SwapCamera();
    EXPECT_TRUE(app.controller->isFrontCam);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Logged("the device has no camera"));
    // Even with no feed to show, the AR image must leave the plane.
    EXPECT_NE(Shown(), arImage);
    app.controller->SwapCamera();
    EXPECT_FALSE(app.controller->isFrontCam);
    EXPECT_EQ(Shown(), arImage);
}

TEST_F(CameraSwapTest, TheSwapButtonSwaps) {
    app.StartScanning();
    // No frame runs between the click and the check, so the swap has to happen within the press
    // itself.
    app.Click("btn_SwapCam");
    EXPECT_TRUE(app.controller->isFrontCam);
    app.Click("btn_SwapCam");
    EXPECT_FALSE(app.controller->isFrontCam);
    EXPECT_EQ(Shown(), arImage);
}

}  // namespace
}  // namespace app
