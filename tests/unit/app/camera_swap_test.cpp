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

// A feed that counts how many are open and delivers one 2 x 1 picture.
class FakeFeed : public engine::CameraSource {
public:
    explicit FakeFeed(int& open) : open_(open) {
        ++open_;
        frame_.width = 2;
        frame_.height = 1;
        frame_.rgb = {255, 0, 0, 0, 0, 255};
        frame_.frameNumber = 1;
    }
    ~FakeFeed() override { --open_; }
    const engine::CameraFrame& LatestFrame() override { return frame_; }
    engine::CameraFacing facing() const override { return engine::CameraFacing::front; }

private:
    int& open_;
    engine::CameraFrame frame_;
};

class CameraSwapTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = app.Named("BackgroundPlane").GetBehaviour<engine::MeshRenderer>();
        arImage = std::make_shared<engine::Texture>(4, 4, engine::TextureFormat::rgb24, "ARCameraImage");
        renderer->material()->SetMainTexture(arImage);
        app.controller->openCameraFeed = [this](const CameraDevice& device) {
            opened.push_back(device.name);
            return std::make_unique<FakeFeed>(openFeeds);
        };
        app.Frames(1);
    }
    void UseCameras(std::vector<CameraDevice> cameras) {
        app.scene.Service<engine::CameraService>().Use(std::make_unique<engine::FixedCameraDevices>(std::move(cameras)));
    }
    std::shared_ptr<engine::Texture> Shown() { return renderer->material()->mainTexture(); }
    bool Logged(const std::string& text) {
        const auto& lines = app.scene.log().lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    testing::AppFixture app;
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<engine::Texture> arImage;
    std::vector<std::string> opened;
    int openFeeds = 0;
};

TEST_F(CameraSwapTest, SwapShowsTheFrontFeedAndTheSecondSwapRestoresExactlyTheArImage) {
    app.controller->SwapCamera();
    EXPECT_TRUE(app.controller->isFrontCam);
    EXPECT_EQ(app.controller->backPlaneTexture, arImage);
    EXPECT_EQ(Shown(), app.controller->frontCamTexture);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(openFeeds, 1);
    ASSERT_EQ(opened, std::vector<std::string>{"Virtual Front Camera"});
    app.Frames(1);
    // The feed's picture, its top row at the top.
    EXPECT_EQ(Shown()->width(), 2);
    EXPECT_EQ(Shown()->GetPixel(0, 0).r, 1.0f);
    EXPECT_EQ(Shown()->GetPixel(1, 0).b, 1.0f);
    EXPECT_TRUE(Logged("Virtual Back Camera"));

    app.controller->SwapCamera();
    EXPECT_FALSE(app.controller->isFrontCam);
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

TEST_F(CameraSwapTest, ChoosesTheFrontFacingElseTheSecondElseTheOnlyCamera) {
    struct Case {
        std::vector<CameraDevice> cameras;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{{"Front", true, "/dev/video0"}, {"USB", false, "/dev/video2"}}, "Front"},
        {{{"USB A", false, "/dev/video0"}, {"USB B", false, "/dev/video2"}}, "USB B"},
        {{{"Only", false, "/dev/video0"}}, "Only"},
    };
    for (const Case& c : cases) {
        UseCameras(c.cameras);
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
    EXPECT_NE(Shown(), arImage);
    app.controller->SwapCamera();
    EXPECT_FALSE(app.controller->isFrontCam);
    EXPECT_EQ(Shown(), arImage);
}

TEST_F(CameraSwapTest, TheSwapButtonSwaps) {
    app.StartScanning();
    app.Click("btn_SwapCam");
    EXPECT_TRUE(app.controller->isFrontCam);
    app.Click("btn_SwapCam");
    EXPECT_FALSE(app.controller->isFrontCam);
    EXPECT_EQ(Shown(), arImage);
}

}  // namespace
}  // namespace app
