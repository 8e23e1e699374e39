/*
 * Checks the camera lists: a fixed one, and one made by scanning a device folder for video nodes.
 * Two free functions are tested by themselves, one judging from a camera's name whether it faces
 * the user, the other from capability bits whether a node can capture. The scan runs on a
 * temporary folder of ordinary files, so no camera is needed, and the nodes it skips are seen
 * through the log.
 */
#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/fixed_camera_devices.h"
#include "engine/platform/v4l2_camera_devices.h"
#include "tests/unit/engine/platform/temp_folder.h"

namespace engine {
namespace {

TEST(CameraDevices, FixedDevicesDefaultToOneBackAndOneFrontCamera) {
    EXPECT_EQ(FixedCameraDevices().Devices(),
              (std::vector<CameraDevice>{{"Virtual Back Camera", false, ""}, {"Virtual Front Camera", true, ""}}));
    std::vector<CameraDevice> given{{"Only", false, "/dev/video4"}};
    EXPECT_EQ(FixedCameraDevices(given).Devices(), given);
    // An empty list given on purpose stays empty; the two default cameras appear only when no list
    // is given.
    EXPECT_TRUE(FixedCameraDevices(std::vector<CameraDevice>{}).Devices().empty());
}

TEST(CameraDevices, FrontFacingIsReadFromTheName) {
    for (const char* name : {"Integrated Camera: Integrated C", "integrated_webcam_hd", "FaceTime HD Camera",
                             "Front Camera", "USER FACING cam"}) {
        EXPECT_TRUE(IsFrontFacingCameraName(name)) << name;
    }
    // The match is on wording: "USER FACING" with a space counts above, while "User-facing" with a
    // hyphen does not. An empty name counts as not front-facing.
    for (const char* name : {"HD Pro Webcam C920", "USB Camera", "Rear Camera", "", "User-facing"}) {
        EXPECT_FALSE(IsFrontFacingCameraName(name)) << name;
    }
}

TEST(CameraDevices, OnlyCaptureNodesCount) {
    struct Case {
        // In V4L2 the first field describes the whole device and the second only the opened node.
        // The second is valid only if V4L2_CAP_DEVICE_CAPS is set in the first.
        std::uint32_t capabilities;
        std::uint32_t deviceCaps;
        bool capture;
    };
    for (Case c : {Case{V4L2_CAP_VIDEO_CAPTURE, 0, true},
                   Case{V4L2_CAP_VIDEO_CAPTURE_MPLANE, 0, true},
                   // A webcam's metadata node: the driver can capture, this node cannot.
                   Case{V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_META_CAPTURE, V4L2_CAP_META_CAPTURE,
                        false},
                   Case{V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_CAPTURE, V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING,
                        true},
                   Case{V4L2_CAP_VIDEO_OUTPUT, 0, false},
                   // Device caps without the flag that says they are filled in are ignored.
                   Case{V4L2_CAP_VIDEO_CAPTURE, V4L2_CAP_META_CAPTURE, true}}) {
        EXPECT_EQ(IsCaptureNode(c.capabilities, c.deviceCaps), c.capture) << c.capabilities << " " << c.deviceCaps;
    }
}

TEST(CameraDevices, NodesThatAreNotVideoDevicesAreSkippedInNodeOrderWithALogLine) {
    TempFolder dev;
    // Only "video" followed by nothing but digits is taken for a node. The other four names are
    // passed over without a log line, which is why three lines are expected.
    for (const char* name : {"video10", "video2", "video0", "videox", "video", "null", "video1a"}) {
        WriteText(dev.path() / name, "");
    }
    Log log;
    log.SetEcho(false);
    EXPECT_TRUE(V4l2CameraDevices(log, dev.path()).Devices().empty());
    ASSERT_EQ(log.lines().size(), 3u);
    // Nodes are ordered by number, so video2 comes before video10, where sorting as text would
    // swap them. The space after the name keeps a longer number from matching.
    EXPECT_NE(log.lines()[0].find("/video0 "), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("/video2 "), std::string::npos) << log.lines()[1];
    EXPECT_NE(log.lines()[2].find("/video10 "), std::string::npos) << log.lines()[2];

    // A missing folder gives an empty list and one more line, on top of the three already kept.
    EXPECT_TRUE(V4l2CameraDevices(log, dev.path() / "missing").Devices().empty());
    EXPECT_EQ(log.lines().size(), 4u);
}

}  // namespace
}  // namespace engine
