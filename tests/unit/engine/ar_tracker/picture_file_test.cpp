#include "engine/ar/camera/picture_file.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/ar/camera/image_folder_camera_source.h"
#include "engine/core/log.h"
#include "runner/track/track_command.h"
#include "tests/unit/engine/ar_tracker/test_pictures.h"

namespace engine::testing {
namespace {

void Put(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// A PNG of a few dozen bytes whose header claims `width` x `height`: signature, IHDR, IEND.
std::filesystem::path ClaimingPng(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0dIHDR", 8) + std::string(13, '\0') + std::string(4, '\0');
    bytes += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    Put(bytes, 16, width);
    Put(bytes, 20, height);
    bytes[24] = 8;  // bit depth
    bytes[25] = 2;  // RGB
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

TEST(PictureFile, HeadersOfEveryCameraFormatTellTheSizeBeforeDecoding) {
    const std::filesystem::path folder = FreshFolder("picture-sizes");
    const cv::Mat colour(48, 64, CV_8UC3, cv::Scalar(10, 20, 30));
    const cv::Mat gray(48, 64, CV_8UC1, cv::Scalar(10));
    for (const std::string name : {"a.png", "a.jpg", "a.bmp", "a.ppm", "a.pgm", "a.tif"}) {
        ASSERT_TRUE(cv::imwrite((folder / name).string(), name == "a.pgm" ? gray : colour)) << name;
        const std::optional<PictureSize> size = ReadPictureSize(folder / name);
        ASSERT_TRUE(size) << name;
        EXPECT_EQ(size->width, 64) << name;
        EXPECT_EQ(size->height, 48) << name;
    }
    std::ofstream(folder / "junk.png") << "not a picture";
    EXPECT_FALSE(ReadPictureSize(folder / "junk.png"));
    EXPECT_FALSE(ReadPictureSize(folder / "missing.png"));
}

TEST(PictureFile, PicturesLargerThanACameraFrameAndUndecodableOnesAreRefusedWithTheReason) {
    const std::filesystem::path folder = FreshFolder("picture-refused");
    struct Case {
        std::filesystem::path file;
        std::string reason;
    };
    std::ofstream(folder / "broken.png") << "\x89PNG broken";
    const cv::Mat wide(2, 8193, CV_8UC1, cv::Scalar(0));
    // A format whose header goes unread is checked once decoded.
    ASSERT_TRUE(cv::imwrite((folder / "wide.webp").string(), wide));
    for (const Case& c :
         {Case{ClaimingPng(folder / "huge.png", 100000, 100000), "100000x100000 is larger than a camera picture can be"},
          Case{ClaimingPng(folder / "tall.png", 16, 20000), "16x20000 is larger"},
          Case{folder / "wide.webp", "8193x2 is larger"}, Case{folder / "broken.png", "cannot be"},
          Case{folder / "missing.png", "cannot be"}}) {
        std::string problem;
        EXPECT_TRUE(ReadPicture(c.file, cv::IMREAD_COLOR, problem).empty()) << c.file;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.file.filename().string()), std::string::npos) << problem;
    }
    std::string problem;
    ASSERT_TRUE(cv::imwrite((folder / "largest.png").string(), cv::Mat(1, 8192, CV_8UC1, cv::Scalar(0))));
    EXPECT_EQ(ReadPicture(folder / "largest.png", cv::IMREAD_GRAYSCALE, problem).cols, 8192) << problem;
}

TEST(PictureFile, ACameraFolderSkipsAHugePictureAndDecodesEachPictureOnce) {
    const std::filesystem::path folder = FreshFolder("picture-folder");
    ClaimingPng(folder / "a.png", 100000, 100000);
    ASSERT_TRUE(cv::imwrite((folder / "b.png").string(), cv::Mat(48, 64, CV_8UC3, cv::Scalar(50, 50, 50))));
    Log log;
    log.SetEcho(false);
    ImageFolderCameraSource camera(folder, log, false);
    EXPECT_EQ(camera.LatestFrame().rgb[0], 50);
    EXPECT_EQ(log.lines().size(), 2u);  // playing ..., and the refusal
    EXPECT_NE(log.lines().back().find("a.png: 100000x100000 is larger"), std::string::npos) << log.lines().back();
    // Kept once decoded: a later change of the file is not read again, while frames go on.
    ASSERT_TRUE(cv::imwrite((folder / "b.png").string(), cv::Mat(48, 64, CV_8UC3, cv::Scalar(200, 200, 200))));
    const std::uint64_t before = camera.LatestFrame().frameNumber;
    EXPECT_EQ(camera.LatestFrame().rgb[0], 50);
    EXPECT_EQ(camera.LatestFrame().frameNumber, before + 2);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(PictureFile, TrackSkipsAHugePictureWithAMessage) {
    const std::filesystem::path folder = FreshFolder("picture-track");
    WriteTestDataset(folder / "AR_Test");
    const std::filesystem::path huge = ClaimingPng(folder / "huge.png", 100000, 100000);
    std::ostringstream out;
    std::ostringstream err;
    runner::RunTrackCommand({"--dataset", (folder / "AR_Test").string(), huge.string()}, out, err);
    EXPECT_NE(err.str().find("huge.png: 100000x100000 is larger than a camera picture can be"), std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace engine::testing
