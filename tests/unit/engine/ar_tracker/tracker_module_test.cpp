// The OpenCV tracker and the camera sources live in a module of their own: a program linked
// to the tracker interface alone, as the app is, maps no OpenCV until it loads the module, and
// what the module makes works on the program's own scene and log.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/ar/tracker_module.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/fixed_camera_devices.h"
#include "tests/unit/support/mapped_libraries.h"

namespace engine {
namespace {

bool Logged(const Log& log, const std::string& part) {
    for (const std::string& line : log.lines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(TrackerModule, LoadsOnDemandAndWorksOnTheProgramsSceneAndLog) {
    EXPECT_EQ(testing_support::TrackerLibrariesIn(testing_support::MappedFiles(getpid())), std::vector<std::string>{});

    std::string problem;
    const TrackerModule* module = LoadTrackerModule(problem);
    ASSERT_NE(module, nullptr) << problem;
    EXPECT_EQ(LoadTrackerModule(problem), module);
    const std::string maps = testing_support::MappedFiles(getpid());
    EXPECT_NE(maps.find("kelvaro_tracker"), std::string::npos);
    EXPECT_NE(maps.find("libopencv_core"), std::string::npos);

    Scene scene;
    scene.log().SetEcho(false);
    const std::filesystem::path nowhere = std::filesystem::temp_directory_path() / ("kelvaro-none-" + std::to_string(getpid()));
    std::unique_ptr<ImageTracker> tracker = module->makeTracker(scene, nowhere);
    ASSERT_NE(tracker, nullptr);
    EXPECT_FALSE(tracker->LoadDataSet("AR_Kelvaro").has_value());
    EXPECT_TRUE(Logged(scene.log(), "tracker: cannot load dataset"));
    EXPECT_FALSE(tracker->ActivateDataSet("AR_Kelvaro"));

    // The demo camera needs nothing of the camera-file module; without a dataset its desk is empty.
    const FixedCameraDevices noWebcams(std::vector<CameraDevice>{});
    TrackerCamera camera = module->openCamera("demo", noWebcams, nowhere, scene.log(), false);
    ASSERT_NE(camera.source, nullptr);
    ASSERT_NE(camera.demo, nullptr);
    camera.demo->ShowPage(7);
    EXPECT_TRUE(Logged(scene.log(), "the demo camera has no page 7"));
    const CameraFrame& frame = camera.source->LatestFrame();
    EXPECT_GT(frame.width, 0);
    EXPECT_EQ(frame.rgb.size(), static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 3);
    EXPECT_EQ(testing_support::HeavyLibrariesIn(testing_support::MappedFiles(getpid())), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
