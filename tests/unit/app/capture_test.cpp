#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/core/capture_controller.h"
#include "engine/platform/clock_service.h"
#include "engine/platform/data_folder_service.h"
#include "engine/platform/fixed_clock.h"
#include "engine/platform/gallery_service.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

class CaptureTest : public AppFixture, public ::testing::Test {
protected:
    CaptureTest() : root_(fs::temp_directory_path() / ("kelvaro_capture_" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        scene.Service<engine::DataFolderService>().SetPath(root_ / "data");
        scene.Service<engine::GalleryService>().SetPicturesRoot(root_ / "Pictures");
        scene.Service<engine::ClockService>().Use(
            std::make_unique<engine::FixedClock>(engine::LocalDateTime{2027, 2, 3, 7, 5, 9}));
        Frames(1);
    }
    ~CaptureTest() override { fs::remove_all(root_); }
    // Takes a picture and lets the capture controller compose and save it.
    void TakePicture() {
        controller->Screenshot();
        Frames(3);
    }
    static std::string Contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path Data(const char* name) const { return root_ / "data" / name; }
    fs::path Album(const char* name) const { return root_ / "Pictures" / "ARKelvaro" / name; }

    fs::path root_;
};

TEST_F(CaptureTest, APictureIsNamedByTheTimeSavedTwiceAndTheTemporaryFileRemoved) {
    TakePicture();
    ASSERT_TRUE(fs::exists(Data("20270203-070509.png")));
    EXPECT_FALSE(Contents(Data("20270203-070509.png")).empty());
    EXPECT_EQ(Contents(Data("20270203-070509.png")), Contents(Album("20270203-070509.png")));
    EXPECT_FALSE(fs::exists(Data("TempScreen.png")));
}

TEST_F(CaptureTest, PicturesOfTheSameSecondAreAllKept) {
    TakePicture();
    TakePicture();
    TakePicture();
    for (const char* name : {"20270203-070509.png", "20270203-070509-2.png", "20270203-070509-3.png"}) {
        EXPECT_TRUE(fs::exists(Data(name))) << name;
        EXPECT_TRUE(fs::exists(Album(name))) << name;
    }
}

TEST_F(CaptureTest, TheOverlayFollowsTheWeatherOfThePicture) {
    CaptureController& capture = *controller->captureController;
    for (weatherStatus weather : {weatherStatus::dust, weatherStatus::sunny}) {
        controller->weather = weather;
        TakePicture();
        EXPECT_EQ(capture.overlayDust->activeSelf(), weather == weatherStatus::dust);
        EXPECT_EQ(capture.overlaySunny->activeSelf(), weather == weatherStatus::sunny);
        EXPECT_NE(capture.backImg->texture, nullptr);
    }
}

// A file where the album folder should be: the gallery save fails, says so in the log, and
// the copy in the data folder and the removal of the temporary file still happen.
TEST_F(CaptureTest, AFailedGallerySaveIsLoggedAndLeavesNoFile) {
    fs::create_directories(root_ / "Pictures");
    std::ofstream(root_ / "Pictures" / "ARKelvaro") << "not a folder";
    const std::size_t before = scene.log().lines().size();
    TakePicture();
    EXPECT_TRUE(fs::is_regular_file(root_ / "Pictures" / "ARKelvaro"));
    EXPECT_TRUE(fs::exists(Data("20270203-070509.png")));
    EXPECT_FALSE(fs::exists(Data("TempScreen.png")));
    std::size_t problems = 0;
    bool saved = false;
    for (std::size_t i = before; i < scene.log().lines().size(); ++i) {
        const std::string& line = scene.log().lines()[i];
        if (line.find("ARKelvaro") != std::string::npos) ++problems;
        saved = saved || line.find("Screenshot: saved") != std::string::npos;
    }
    EXPECT_EQ(problems, 1u);
    EXPECT_FALSE(saved);
}

}  // namespace
}  // namespace app::testing
