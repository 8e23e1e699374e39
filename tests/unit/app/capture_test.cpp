#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/core/capture_controller.h"
#include "app/core/picture_saver.h"
#include "engine/platform/clock_service.h"
#include "engine/platform/data_folder_service.h"
#include "engine/platform/fixed_clock.h"
#include "engine/platform/gallery_service.h"
#include "engine/platform/screen_service.h"
#include "engine/render/camera.h"
#include "engine/render/png_codec.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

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
    static std::string Contents(const fs::path& file) { return ReadFile(file); }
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

// The picture is copied out of the main camera's next render; a camera that is not drawn
// gives no picture and says so, rather than saving whatever the target held.
TEST_F(CaptureTest, ACameraThatIsNotDrawnGivesNoPicture) {
    engine::Camera& camera = *scene.FindFirst<engine::Camera>();
    camera.SetEnabled(false);
    controller->Screenshot();
    Frames(5);
    EXPECT_EQ(camera.copyBeforeUi, nullptr);
    EXPECT_FALSE(fs::exists(Data("20270203-070509.png")));
    const auto& lines = scene.log().lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Screenshot: the camera was not drawn; no picture taken"), lines.end());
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

// The flash is on the UI layer, which the picture leaves out, and fades away in 0.3 s.
TEST_F(CaptureTest, AFlashOnTheUILayerFadesOutAfterThePicture) {
    CaptureFlash& flash = *controller->captureController->flash;
    controller->Screenshot();
    engine::GameObject& white = flash.image->object();
    EXPECT_EQ(white.layer(), scene.layers().NameToLayer("UI"));
    ASSERT_TRUE(white.activeSelf());
    Frames(1);
    const float early = flash.image->color.a;
    Frames(8);
    EXPECT_GT(early, flash.image->color.a);
    EXPECT_GT(flash.image->color.a, 0.0f);
    Frames(12);
    EXPECT_FALSE(white.activeSelf());
}

// As in the window: the frames go on while the worker encodes and writes; its log line
// arrives at the end of a later frame, and both copies are then complete and alike.
TEST_F(CaptureTest, ABackgroundSaveWritesCompleteIdenticalCopies) {
    scene.Service<engine::GalleryService>().SetSavesInBackground(true);
    controller->Screenshot();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool saved = false;
    while (!saved && std::chrono::steady_clock::now() < giveUp) {
        Frames(1);
        for (const std::string& line : scene.log().lines())
            saved = saved || line == "Screenshot: saved 20270203-070509.png";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(saved);
    const std::string bytes = Contents(Data("20270203-070509.png"));
    EXPECT_EQ(bytes, Contents(Album("20270203-070509.png")));
    const engine::PngDecodeResult picture = engine::DecodePng(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_NE(picture.texture, nullptr) << picture.error;
    const engine::Screen& screen = scene.Service<engine::ScreenService>().screen();
    EXPECT_EQ(picture.texture->width(), screen.width());
    EXPECT_EQ(picture.texture->height(), screen.height());
}

// A folder in the way of the picture's name: the data folder's write fails with one log
// line, the gallery copy is written, and no partial or temporary file is left behind.
TEST(PictureSaverTest, AFailedWriteIsLoggedOnceAndLeavesNoPartialFile) {
    const fs::path root = fs::temp_directory_path() / ("kelvaro_saver_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "shot.png" / "in the way");
    auto picture = std::make_shared<engine::Texture>(4, 3, engine::TextureFormat::rgb24);
    picture->SetRawData(std::vector<std::uint8_t>(4 * 3 * 3, 200));
    PictureSaver saver;
    saver.Queue({picture, "shot.png", root / "data", root / "Pictures", "ARKelvaro"});
    saver.WaitUntilIdle();
    const std::vector<FinishedSave> finished = saver.TakeFinished();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].saved);
    ASSERT_EQ(finished[0].logLines.size(), 1u);
    EXPECT_NE(finished[0].logLines[0].find("shot.png"), std::string::npos) << finished[0].logLines[0];
    std::vector<fs::path> inData;
    for (const auto& entry : fs::directory_iterator(root / "data")) inData.push_back(entry.path().filename());
    EXPECT_EQ(inData, std::vector<fs::path>{"shot.png"});
    EXPECT_TRUE(fs::is_directory(root / "data" / "shot.png"));
    const std::string gallery = ReadFile(root / "Pictures" / "ARKelvaro" / "shot.png");
    EXPECT_NE(engine::DecodePng({reinterpret_cast<const std::uint8_t*>(gallery.data()), gallery.size()}).texture,
              nullptr);
    fs::remove_all(root);
}

}  // namespace
}  // namespace app::testing
