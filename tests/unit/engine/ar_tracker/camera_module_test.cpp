// The camera sources on OpenCV's video and image-file modules live in a module of their own:
// nothing of it, or of the libraries it brings, is mapped until such a source is opened.
// This program links the camera factory only, as the app does.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/ar/camera/camera_source_factory.h"
#include "engine/core/log.h"
#include "engine/platform/fixed_camera_devices.h"
#include "engine/render/png_codec.h"
#include "tests/unit/support/mapped_libraries.h"

namespace engine {
namespace {

std::filesystem::path FolderOfOnePicture() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kelvaro-module-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Texture picture(64, 48, TextureFormat::rgb24);
    picture.Fill({0.5f, 0.25f, 0.75f, 1.0f});
    const PngEncodeResult png = EncodePng(picture);
    std::ofstream(folder / "frame.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
    return folder;
}

TEST(CameraModule, LoadsOnlyWhenAFileSourceIsOpenedAndThenServesIt) {
    Log log;
    log.SetEcho(false);
    const FixedCameraDevices noWebcams(std::vector<CameraDevice>{});
    const std::filesystem::path folder = FolderOfOnePicture();
    EXPECT_EQ(testing_support::HeavyLibrariesIn(testing_support::MappedFiles(getpid())), std::vector<std::string>{});

    // The demo camera needs nothing of the module.
    OpenedCamera demo = OpenCameraSource("demo", noWebcams, folder, log, false);
    ASSERT_NE(demo.demo, nullptr);
    EXPECT_EQ(testing_support::HeavyLibrariesIn(testing_support::MappedFiles(getpid())), std::vector<std::string>{});

    OpenedCamera pictures = OpenCameraSource(folder.string(), noWebcams, folder, log, false);
    ASSERT_NE(pictures.source, nullptr);
    EXPECT_EQ(pictures.demo, nullptr) << log.lines().back();
    const CameraFrame& frame = pictures.source->LatestFrame();
    EXPECT_EQ(frame.width, 64);
    EXPECT_EQ(frame.height, 48);
    ASSERT_FALSE(frame.rgb.empty());
    EXPECT_EQ(frame.rgb[0], 128);  // red first: RGB, whatever OpenCV's own order
    const std::string maps = testing_support::MappedFiles(getpid());
    EXPECT_NE(maps.find("kelvaro_camera_files"), std::string::npos);
    EXPECT_NE(maps.find("libopencv_videoio"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
