/*
 * Judges the camera sources by the frames they return: the image folder, the video file, the
 * factory that chooses a source from a text, and the demo camera. The folder and video pictures
 * are single shades of grey, so one byte of a frame tells which picture it came from, while the
 * demo camera's frames go through a PlanarTracker that names the page in view, or -1. Reasons for
 * skips and fallbacks are looked up in the log handed to the source. Except in the last test,
 * sources are made with a final argument of false, and the tests count on each request moving them
 * on.
 */
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/ar/camera/camera_frame_image.h"
#include "engine/ar/camera/camera_source_factory.h"
#include "engine/ar/camera/image_files.h"
#include "engine/ar/camera/image_folder_camera_source.h"
#include "engine/ar/vision/planar_tracker.h"
#include "engine/ar/camera/video_file_camera_source.h"
#include "engine/core/log.h"
#include "engine/platform/fixed_camera_devices.h"
#include "tests/unit/engine/ar_tracker/test_pictures.h"

namespace engine::testing {
namespace {

cv::Mat Solid(int value) {
    // cv::Mat takes rows before columns, so this is 64 wide and 48 high. Equal channels make the
    // shade independent of BGR or RGB order.
    return cv::Mat(48, 64, CV_8UC3, cv::Scalar(value, value, value));
}

// The first byte stands for the whole frame because the pictures are uniform. A frame without
// pixels gives -1, which lies outside the margins checked below and so cannot pass for a dark
// picture.
int Shade(const CameraFrame& frame) {
    return frame.rgb.empty() ? -1 : frame.rgb[0];
}

// A log that stays off the console. The tests declare it ahead of the camera writing to it, so it
// is destroyed after that camera.
struct Quiet {
    Quiet() { log.SetEcho(false); }
    bool Mentions(const std::string& words) const {
        for (const std::string& line : log.lines()) {
            if (line.find(words) != std::string::npos) return true;
        }
        return false;
    }
    Log log;
};

TEST(ImageFolderCamera, PlaysInNameOrderLoopsAndSkipsUnreadableImages) {
    const std::filesystem::path folder = FreshFolder("images");
    // b.png is written before a.png, so playing in order of creation would give 20 first and fail.
    cv::imwrite((folder / "b.png").string(), Solid(20));
    cv::imwrite((folder / "a.png").string(), Solid(10));
    cv::imwrite((folder / "d.jpg").string(), Solid(200));
    // By its name c.png belongs between b.png and d.jpg but holds no image, so the shades must run
    // 10, 20, 200 and then start over at 10.
    std::ofstream(folder / "c.png") << "broken";
    std::ofstream(folder / "notes.txt") << "not an image";
    Quiet q;
    ImageFolderCameraSource camera(folder, q.log, false);
    std::vector<int> shades;
    for (int i = 0; i < 4; ++i) shades.push_back(Shade(camera.LatestFrame()));
    EXPECT_NEAR(shades[0], 10, 2);
    EXPECT_NEAR(shades[1], 20, 2);
    // JPEG is lossy, hence the wider margin.
    EXPECT_NEAR(shades[2], 200, 3);
    EXPECT_NEAR(shades[3], 10, 2);
    EXPECT_TRUE(q.Mentions("c.png"));
    // Four requests above and this one make 5: the skipped file uses up no number, and starting
    // over does not reset the count.
    EXPECT_EQ(camera.LatestFrame().frameNumber, 5u);
}

TEST(VideoFileCamera, LoopsAndKeepsTheLastImageWhenTheFileIsUnusable) {
    const std::filesystem::path folder = FreshFolder("video");
    const std::filesystem::path file = folder / "clip.avi";
    {
        // The block ends the writer's life, which finishes the file, before the video is opened
        // for reading.
        cv::VideoWriter writer(file.string(), cv::CAP_FFMPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 30,
                               cv::Size(64, 48));
        if (!writer.isOpened()) GTEST_SKIP() << "OpenCV cannot write MJPG video here";
        for (int v : {30, 120, 220}) writer.write(Solid(v));
    }
    Quiet q;
    VideoFileCameraSource video(file, q.log, false);
    ASSERT_TRUE(video.opened());
    std::vector<int> shades;
    for (int i = 0; i < 4; ++i) shades.push_back(Shade(video.LatestFrame()));
    // MJPG is lossy too. The shades lie at least 90 apart, so a margin of 6 cannot mistake one
    // image for another.
    EXPECT_NEAR(shades[0], 30, 6);
    EXPECT_NEAR(shades[1], 120, 6);
    EXPECT_NEAR(shades[2], 220, 6);
    EXPECT_NEAR(shades[3], 30, 6);

    VideoFileCameraSource missing(folder / "none.avi", q.log, false);
    EXPECT_FALSE(missing.opened());
    EXPECT_EQ(missing.LatestFrame().frameNumber, 0u);
    EXPECT_TRUE(q.Mentions("cannot open video"));
}

TEST(CameraFactory, OpensWhatTheSpecNamesAndFallsBackToTheDemoCamera) {
    const std::filesystem::path folder = FreshFolder("factory");
    cv::imwrite((folder / "frame.png").string(), Solid(90));
    const std::filesystem::path dataset = folder / "AR_Test";
    WriteTestDataset(dataset);
    Quiet q;
    // With no devices listed, "auto" has to end at the demo camera whatever is plugged into the
    // machine.
    const FixedCameraDevices none{std::vector<CameraDevice>{}};
    struct Case {
        std::string spec;
        bool demo;
        std::string logged;
    };
    // The folder also holds AR_Test with its own pictures, so "playing 1 images" shows that
    // subfolders are not searched.
    for (const Case& c : {Case{"demo", true, "demo camera"}, Case{"auto", true, "no webcam found"},
                          Case{folder.string(), false, "playing 1 images"},
                          Case{(folder / "frame.png").string(), false, "playing 1 images"},
                          Case{"/dev/video97", true, "cannot be opened"}, Case{"no-such-thing", true, "is no camera"}}) {
        const OpenedCamera opened = OpenCameraSource(c.spec, none, dataset, q.log, false);
        ASSERT_TRUE(opened.source) << c.spec;
        EXPECT_EQ(opened.demo != nullptr, c.demo) << c.spec;
        EXPECT_TRUE(q.Mentions(c.logged)) << c.spec;
        EXPECT_GT(opened.source->LatestFrame().width, 0) << c.spec;
    }
}

TEST(DemoCamera, ShowsThePagesTheKeysAskForAndTheTrackerFindsThem) {
    const std::filesystem::path dataset = FreshFolder("demo") / "AR_Test";
    WriteTestDataset(dataset);
    Quiet q;
    DemoCamera camera(DemoPictureFiles(dataset, q.log), q.log, false);
    vision::PlanarTracker tracker(TestModels());
    // Only the last frame's target is returned. The frames before it give the page time to come
    // into view or leave, and the tracker time to settle.
    auto run = [&](int frames) {
        int seen = -1;
        for (int i = 0; i < frames; ++i) seen = tracker.Process(GrayOf(camera.LatestFrame())).target;
        return seen;
    };
    EXPECT_EQ(run(5), -1);
    // Pages count from 1, with 0 for an empty desk, while the tracker's targets count from 0: page
    // 2 is found as target 1, page 3 as target 2.
    camera.ShowPage(2);
    EXPECT_EQ(camera.shownPage(), 2);
    EXPECT_EQ(run(30), 1);
    camera.ShowPage(3);
    EXPECT_EQ(run(40), 2);
    camera.ShowPage(0);
    EXPECT_EQ(run(30), -1);
    // The dataset has three pages, so a request for a fourth leaves the desk as it was and is
    // logged.
    camera.ShowPage(4);
    EXPECT_EQ(camera.shownPage(), 0);
    EXPECT_TRUE(q.Mentions("no page 4"));

    Quiet empty;
    DemoCamera blank(DemoPictureFiles(FreshFolder("demo-empty"), empty.log), empty.log, false);
    EXPECT_EQ(blank.pageCount(), 0);
    EXPECT_EQ(blank.LatestFrame().width, DemoCamera::defaultWidth);
    EXPECT_TRUE(empty.Mentions("shows an empty desk"));
}

TEST(DemoCamera, InRealTimeFilmsOnItsWorkerOnlyWhileItsFramesAreAskedFor) {
    const std::filesystem::path dataset = FreshFolder("demo-real-time") / "AR_Test";
    WriteTestDataset(dataset);
    Quiet q;
    DemoCamera camera(DemoPictureFiles(dataset, q.log), q.log, true);
    // Nothing is read or rendered before the first request.
    EXPECT_EQ(camera.LatestFrame().frameNumber, 0u);
    camera.ShowPage(2);
    vision::PlanarTracker tracker(TestModels());
    int seen = -1;
    std::uint64_t lastNumber = 0;
    bool grew = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Ends when page 2 is found, when a frame number steps back, or after 20 seconds, so a stalled
    // worker fails the checks below instead of hanging the test.
    while (seen != 1 && grew && std::chrono::steady_clock::now() < deadline) {
        const CameraFrame& frame = camera.LatestFrame();
        grew = frame.frameNumber >= lastNumber;
        // Polling every 10 ms meets the same frame repeatedly. Only a new number reaches the
        // tracker, and the empty frame 0 never does.
        if (frame.frameNumber != lastNumber && frame.width > 0) seen = tracker.Process(GrayOf(frame)).target;
        lastNumber = frame.frameNumber;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(grew);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(camera.shownPage(), 2);

    // Unasked, it stops within a quarter of a second: a second later it has filmed at most
    // the few frames of that quarter, not the thirty of a running camera.
    const std::uint64_t before = camera.LatestFrame().frameNumber;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // A quarter second at 30 frames a second is 7.5 frames, so 9 leaves a little room. The
    // subtraction is unsigned: a number that went back would wrap to a huge value and fail too.
    EXPECT_LE(camera.LatestFrame().frameNumber - before, 9u);
}

}  // namespace
}  // namespace engine::testing
