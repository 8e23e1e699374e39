/*
 * Checks that the demo camera serves one unchanging grey image of the asked size, that sizes below
 * one pixel are raised to one, and that a tracker service nobody configured uses this camera,
 * facing back.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/ar/demo_camera_source.h"
#include "engine/ar/tracker_service.h"
#include "tests/unit/engine/core/recorder.h"

namespace engine::testing {
namespace {

TEST(DemoCameraSource, ShowsOneStillNeutralImageOfTheAskedSize) {
    DemoCameraSource camera(64, 48, CameraFacing::front);
    const CameraFrame& frame = camera.LatestFrame();
    EXPECT_EQ(camera.facing(), CameraFacing::front);
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 48);
    ASSERT_EQ(frame.rgb.size(), std::size_t{64 * 48 * 3});
    EXPECT_EQ(frame.frameNumber, 1u);
    // Each pixel is three bytes; equal red, green and blue make it grey, whatever its brightness.
    for (std::size_t i = 0; i < frame.rgb.size(); i += 3) {
        ASSERT_EQ(frame.rgb[i], frame.rgb[i + 1]) << "grey at byte " << i;
        ASSERT_EQ(frame.rgb[i], frame.rgb[i + 2]) << "grey at byte " << i;
    }
    EXPECT_EQ(camera.LatestFrame().frameNumber, 1u) << "a still image is never new";
}

TEST(DemoCameraSource, ABadSizeStillGivesAnImage) {
    // Both sides are out of range and each becomes 1, so the buffer holds 1 * 1 * 3 = 3 bytes and
    // is not empty.
    DemoCameraSource camera(-3, 0);
    EXPECT_EQ(camera.LatestFrame().width, 1);
    EXPECT_EQ(camera.LatestFrame().height, 1);
    EXPECT_EQ(camera.LatestFrame().rgb.size(), 3u);
}

TEST(DemoCameraSource, IsTheCameraAnUnconfiguredTrackerLooksThrough) {
    SceneFixture f;
    TrackerService& service = f.scene.Service<TrackerService>();
    EXPECT_NE(dynamic_cast<DemoCameraSource*>(&service.cameraSource()), nullptr);
    EXPECT_EQ(service.cameraSource().facing(), CameraFacing::back);
}

}  // namespace
}  // namespace engine::testing
