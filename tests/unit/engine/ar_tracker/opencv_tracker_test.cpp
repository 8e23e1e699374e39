#include <gtest/gtest.h>

#include <memory>

#include "engine/ar/camera/demo_camera.h"
#include "engine/ar/opencv_tracker.h"
#include "engine/ar/trackable_status.h"
#include "engine/ar/tracker_service.h"
#include "tests/unit/engine/ar/tracker_fixture.h"
#include "tests/unit/engine/ar_tracker/test_pictures.h"

namespace engine::testing {
namespace {

// A scene whose tracker service runs the OpenCV tracker on the demo camera, over a content
// folder holding the test dataset as "AR_Test".
struct OpenCvFixture : SceneFixture {
    OpenCvFixture() {
        content = FreshFolder("content");
        WriteTestDataset(content / "AR_Test");
        auto owned = std::make_unique<OpenCvTracker>(scene, content);
        tracker = owned.get();
        service.Use(std::move(owned));
        auto demo = std::make_unique<DemoCamera>(DemoPictureFiles(content / "AR_Test", scene.log()), scene.log(), false);
        camera = demo.get();
        service.UseCameraSource(std::move(demo));
    }

    // Loads, activates and starts, as the app's dataset loader does; returns target_b's
    // trackable with a status recorder.
    StatusLog& Prepare() {
        DataSet& data = service.GetObjectTracker().CreateDataSet();
        EXPECT_TRUE(data.Load("AR_Test"));
        EXPECT_TRUE(service.GetObjectTracker().ActivateDataSet(data));
        EXPECT_TRUE(service.GetObjectTracker().Start());
        for (TrackableBehaviour* t : service.GetTrackableBehaviours()) {
            if (t->TrackableName() == "target_b") {
                trackable = t;
                StatusLog& log = t->object().AddBehaviour<StatusLog>();
                t->RegisterTrackableEventHandler(log);
                return log;
            }
        }
        throw std::logic_error("no target_b");
    }

    std::filesystem::path content;
    TrackerService& service = scene.Service<TrackerService>();
    OpenCvTracker* tracker = nullptr;
    DemoCamera* camera = nullptr;
    TrackableBehaviour* trackable = nullptr;
};

TEST(OpenCvTracker, ReportsStartThenFindsFollowsAndLosesAPageOfTheDemoCamera) {
    OpenCvFixture f;
    int started = 0;
    GameObject& loader = f.scene.CreateObject("Loader");
    Behaviour& owner = loader.AddBehaviour<StatusLog>();
    f.service.RegisterStartedCallback(owner, [&] { ++started; });
    f.Frames(2);
    EXPECT_EQ(started, 1);

    StatusLog& log = f.Prepare();
    f.camera->ShowPage(2);
    f.Frames(30);
    using namespace TrackableStatus;
    ASSERT_GE(log.changes.size(), 2u);
    EXPECT_EQ(log.changes[0], (StatusLog::Change{noPose, detected}));
    EXPECT_EQ(log.changes[1], (StatusLog::Change{detected, tracked}));
    EXPECT_EQ(f.trackable->CurrentStatus(), tracked);
    // In front of the camera, facing it, at a sensible distance for a 0.2 m page.
    const Vec3 position = f.trackable->transform().position();
    EXPECT_GT(position.z, 0.1f);
    EXPECT_LT(position.z, 1.0f);
    EXPECT_LT((f.trackable->transform().rotation() * Vec3(0, 1, 0)).z, -0.5f);
    EXPECT_GE(f.tracker->lastFrameMilliseconds(), 0.0);

    f.camera->ShowPage(0);
    f.Frames(30);
    EXPECT_EQ(f.trackable->CurrentStatus(), noPose);
    // Lost by way of extended or limited tracking, as the page slides out, never at once.
    EXPECT_EQ(log.changes.back().second, noPose);
    EXPECT_TRUE(log.changes.back().first == extendedTracked || log.changes.back().first == limited)
        << log.changes.back().first;
}

TEST(OpenCvTracker, AMissingDatasetFailsToLoadAndNothingStarts) {
    OpenCvFixture f;
    DataSet& data = f.service.GetObjectTracker().CreateDataSet();
    EXPECT_FALSE(data.Load("AR_Missing"));
    EXPECT_FALSE(f.service.GetObjectTracker().ActivateDataSet(data));
    EXPECT_FALSE(f.tracker->ActivateDataSet("AR_Missing"));
    EXPECT_FALSE(f.service.GetObjectTracker().Start());
    f.Frames(3);
    bool mentioned = false;
    for (const std::string& line : f.scene.log().lines()) mentioned |= line.find("AR_Missing") != std::string::npos;
    EXPECT_TRUE(mentioned);
}

}  // namespace
}  // namespace engine::testing
