/*
 * Checks that a picture's size is learnt from its header and that oversized pictures are refused
 * with a reason, then follows such a refusal through the folder camera, the dataset loader and the
 * track command. The oversized pictures are PNGs built by hand: Put writes the numbers, Chunk
 * frames and checksums each part, and ClaimingPng joins the parts into a tiny file that claims any
 * size asked for. Each of the three users must answer it with a message, not an exception.
 */
#include "engine/ar/camera/picture_file.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/ar/camera/image_files.h"
#include "engine/ar/camera/image_folder_camera_source.h"
#include "engine/ar/vision/target_dataset.h"
#include "engine/core/log.h"
#include "runner/track/track_command.h"
#include "tests/unit/engine/ar_tracker/test_pictures.h"

namespace engine::testing {
namespace {

// Writes the value most significant byte first, as PNG stores its numbers: 100000 becomes 00 01 86
// A0. It overwrites in place, so the string must already reach at least four bytes past `at`.
void Put(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// The CRC that PNG uses, worked out bit by bit: the register starts as all ones and is inverted at
// the end.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // Without the cast, a char of 0x80 or more could be sign-extended and disturb the upper 24
        // bits.
        crc ^= static_cast<std::uint8_t>(c);
        // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial is
        // applied only when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lays out length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data.
std::string Chunk(std::string_view type, std::string_view data) {
    std::string chunk(4, '\0');
    Put(chunk, 0, static_cast<std::uint32_t>(data.size()));
    chunk += std::string(type) + std::string(data) + std::string(4, '\0');
    // Leaves out the 4 length bytes in front and the 4 reserved for the checksum behind. For IHDR
    // with 13 data bytes the chunk is 25 long and the checksum covers 17.
    Put(chunk, chunk.size() - 4, Crc32(std::string_view(chunk).substr(4, chunk.size() - 8)));
    return chunk;
}

// A well-formed PNG of about 70 bytes whose header claims `width` x `height` (checksums right,
// so decoders believe it and OpenCV throws on the size): signature, IHDR, a little IDAT, IEND.
std::filesystem::path ClaimingPng(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height) {
    // The last three of the 13 bytes stay zero: PNG's standard compression and filter methods, and
    // no interlacing.
    std::string header(13, '\0');
    Put(header, 0, width);
    Put(header, 4, height);
    header[8] = 8;  // bit depth
    header[9] = 2;  // RGB
    // The length is given because the data contains zero bytes, at the first of which a plain C
    // string would end.
    const std::string pixels("\x78\x9c\x63\x60\x80\x01\x00\x00\x0a\x00\x01", 11);  // zlib of ten zeros
    std::ofstream(file, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << Chunk("IHDR", header)
                                          << Chunk("IDAT", pixels) << Chunk("IEND", "");
    return file;
}

TEST(PictureFile, HeadersOfEveryCameraFormatTellTheSizeBeforeDecoding) {
    const std::filesystem::path folder = FreshFolder("picture-sizes");
    const cv::Mat colour(48, 64, CV_8UC3, cv::Scalar(10, 20, 30));
    const cv::Mat gray(48, 64, CV_8UC1, cv::Scalar(10));
    // PGM holds gray only, so that file gets the one-channel picture.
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
    // One column more than the 8192 that the end of this test accepts.
    const cv::Mat wide(2, 8193, CV_8UC1, cv::Scalar(0));
    // A format whose header goes unread is checked once decoded.
    ASSERT_TRUE(cv::imwrite((folder / "wide.webp").string(), wide));
    // The tall picture is narrow, so its height alone must get it refused. Each message has to
    // name the file as well as the reason.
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
    // Exactly 8192 wide still passes, so the limit itself is allowed.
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
    // a.png comes first by name and is refused, so the very first request already returns b.png.
    EXPECT_EQ(camera.LatestFrame().rgb[0], 50);
    EXPECT_EQ(log.lines().size(), 2u);  // playing ..., and the refusal
    EXPECT_NE(log.lines().back().find("a.png: 100000x100000 is larger"), std::string::npos) << log.lines().back();
    // Kept once decoded: a later change of the file is not read again, while frames go on.
    ASSERT_TRUE(cv::imwrite((folder / "b.png").string(), cv::Mat(48, 64, CV_8UC3, cv::Scalar(200, 200, 200))));
    const std::uint64_t before = camera.LatestFrame().frameNumber;
    EXPECT_EQ(camera.LatestFrame().rgb[0], 50);
    // Two requests after `before` was taken: the shade check above made the first, this line the
    // second.
    EXPECT_EQ(camera.LatestFrame().frameNumber, before + 2);
    // Still two lines although the folder has started over several times: the refusal of a.png is
    // not logged again.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(PictureFile, ADatasetWhosePictureClaimsAHugeSizeIsReportedNotThrown) {
    const std::filesystem::path dataset = FreshFolder("picture-dataset") / "AR_Huge";
    WriteTestDataset(dataset);
    ClaimingPng(dataset / "target_a.png", 100000, 100000);
    Log log;
    log.SetEcho(false);
    // An exception from the decoder would end the test here; a plain false shows that the refusal
    // was handled.
    EXPECT_FALSE(vision::LoadTargetModels(dataset, log));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("is missing or not a PNG image"), std::string::npos) << log.lines().back();
}

TEST(PictureFile, TrackSkipsAHugePictureWithAMessage) {
    const std::filesystem::path folder = FreshFolder("picture-track");
    WriteTestDataset(folder / "AR_Test");
    const std::filesystem::path huge = ClaimingPng(folder / "huge.png", 100000, 100000);
    std::ostringstream out;
    std::ostringstream err;
    // The huge picture is the only one passed, and its refusal must arrive on the error stream,
    // not among the results.
    runner::RunTrackCommand({"--dataset", (folder / "AR_Test").string(), huge.string()}, out, err);
    EXPECT_NE(err.str().find("huge.png: 100000x100000 is larger than a camera picture can be"), std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace engine::testing
