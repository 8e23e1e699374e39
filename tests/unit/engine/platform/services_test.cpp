/*
 * Drives the platform services through a Scene, reaching each one with Service<T>() and then the
 * object it holds. One test checks the defaults of a scene with nothing configured, one gives the
 * data folder a path and reopens it from a second scene, and one swaps in other implementations
 * through Use. Settings and gallery files both land under the data folder, so its path is set
 * before either service is asked for.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/platform/browser_service.h"
#include "engine/platform/camera_service.h"
#include "engine/platform/clock_service.h"
#include "engine/platform/data_folder_service.h"
#include "engine/platform/fixed_camera_devices.h"
#include "engine/platform/fixed_clock.h"
#include "engine/platform/gallery_service.h"
#include "engine/platform/screen_service.h"
#include "engine/platform/settings_service.h"
#include "tests/unit/engine/platform/temp_folder.h"

namespace engine {
namespace {

std::unique_ptr<Scene> QuietScene() {
    auto scene = std::make_unique<Scene>();
    scene->log().SetEcho(false);
    return scene;
}

TEST(PlatformServices, UnconfiguredSceneRunsHeadlessInAScratchFolderRemovedWithIt) {
    auto scene = QuietScene();
    // Copied by value, because the check after scene.reset() needs the path when the service that
    // supplied it is gone.
    std::filesystem::path scratch = scene->Service<DataFolderService>().folder().path();
    EXPECT_NE(scratch, DataFolder::DefaultPath());

    scene->Service<SettingsService>().store().SetInt("SkipPreview", 1);
    EXPECT_TRUE(std::filesystem::exists(scratch / "settings.txt"));
    ASSERT_TRUE(scene->Service<GalleryService>().saver().SaveImage(std::vector<std::uint8_t>{1}, "ARKelvaro", "a.png"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "gallery" / "ARKelvaro" / "a.png"));

    scene->Service<BrowserService>().browser().OpenUrl("https://example.org/ARBrochure.pdf");
    // Comparing the whole list also shows that the settings and gallery writes above logged
    // nothing.
    EXPECT_EQ(scene->log().ReadNew(), std::vector<std::string>{"open URL: https://example.org/ARBrochure.pdf"});
    EXPECT_EQ(scene->Service<CameraService>().cameras().Devices(), FixedCameraDevices().Devices());
    EXPECT_EQ(scene->Service<ClockService>().clock().Now(), (LocalDateTime{2000, 1, 1, 0, 0, 0}));
    EXPECT_EQ(scene->Service<ScreenService>().screen().width(), 1080);
    EXPECT_EQ(scene->Service<ScreenService>().screen().height(), 1920);

    scene.reset();
    EXPECT_FALSE(std::filesystem::exists(scratch));
}

TEST(PlatformServices, ConfiguredDataFolderHoldsSettingsAndGalleryAndOutlivesTheScene) {
    TempFolder temp;
    {
        auto scene = QuietScene();
        scene->Service<DataFolderService>().SetPath(temp.path() / "data");
        scene->Service<SettingsService>().store().SetInt("page1", 2);
        scene->Service<GalleryService>().saver().SaveImage(std::vector<std::uint8_t>{1}, "ARKelvaro", "a.png");
        EXPECT_TRUE(scene->log().lines().empty());
    }
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "data" / "gallery" / "ARKelvaro" / "a.png"));

    // This scene shares no memory with the first, so reading 2 means the value came back from the
    // settings file in that folder.
    auto scene = QuietScene();
    scene->Service<DataFolderService>().SetPath(temp.path() / "data");
    EXPECT_EQ(scene->Service<SettingsService>().store().GetInt("page1"), 2);
}

TEST(PlatformServices, FrontEndsInstallTheirOwnImplementations) {
    auto scene = QuietScene();
    auto clock = std::make_unique<FixedClock>(LocalDateTime{2024, 2, 3, 7, 5, 9});
    // Moving the unique_ptr hands over ownership but leaves the clock at the same address, so this
    // reference still reaches it inside the service. Advancing it by one second turns 7:05:09 into
    // 7:05:10, which the service must report.
    FixedClock& kept = *clock;
    scene->Service<ClockService>().Use(std::move(clock));
    kept.Advance(1.0);
    EXPECT_EQ(scene->Service<ClockService>().clock().Now(), (LocalDateTime{2024, 2, 3, 7, 5, 10}));

    std::vector<CameraDevice> cameras{{"Integrated Camera", true, "/dev/video0"}};
    scene->Service<CameraService>().Use(std::make_unique<FixedCameraDevices>(cameras));
    EXPECT_EQ(scene->Service<CameraService>().cameras().Devices(), cameras);

    // An empty replacement keeps what was there.
    scene->Service<CameraService>().Use(nullptr);
    EXPECT_EQ(scene->Service<CameraService>().cameras().Devices(), cameras);

    scene->Service<ScreenService>().screen().SetSize(1920, 1080);
    EXPECT_EQ(scene->Service<ScreenService>().screen().width(), 1920);
}

}  // namespace
}  // namespace engine
