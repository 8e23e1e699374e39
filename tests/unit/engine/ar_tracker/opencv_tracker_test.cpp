#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "engine/ar/camera/demo_camera.h"
#include "engine/ar/opencv_tracker.h"
#include "engine/ar/trackable_status.h"
#include "engine/ar/tracker_service.h"
#include "engine/ar/vision/target_dataset.h"
#include "tests/unit/engine/ar/tracker_fixture.h"
#include "tests/unit/engine/ar_tracker/test_pictures.h"

namespace engine::testing {
namespace {

// A scene whose tracker service runs the OpenCV tracker on the demo camera, over a content
// folder holding the test dataset as "AR_Test". Fixtures alive at once need their own folders.
struct OpenCvFixture : SceneFixture {
    explicit OpenCvFixture(const std::string& folder = "content") {
        content = FreshFolder(folder);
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

    // The scene's log from line `from` on, the content folder's path written as "CONTENT",
    // so that two fixtures' logs compare.
    std::vector<std::string> LogFrom(std::size_t from) {
        std::vector<std::string> lines(scene.log().lines().begin() + static_cast<std::ptrdiff_t>(from),
                                       scene.log().lines().end());
        const std::string path = content.string();
        for (std::string& line : lines) {
            for (auto at = line.find(path); at != std::string::npos; at = line.find(path, at)) {
                line.replace(at, path.size(), "CONTENT");
            }
        }
        return lines;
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

bool Mentions(const std::vector<std::string>& lines, const std::string& words) {
    for (const std::string& line : lines) {
        if (line.find(words) != std::string::npos) return true;
    }
    return false;
}

TEST(OpenCvTracker, APreloadedDatasetLoadsLogsAndTracksAsOneLoadedWhenAskedFor) {
    OpenCvFixture plain("plain");
    OpenCvFixture preloaded("preloaded");
    preloaded.tracker->PreloadDataSet("AR_Test");
    plain.Frames(2);
    preloaded.Frames(2);
    // The worker logs into a log of its own: nothing reaches the scene's before the load.
    EXPECT_FALSE(Mentions(preloaded.LogFrom(0), "computing them now"));
    const std::size_t plainBefore = plain.scene.log().lines().size();
    const std::size_t preloadedBefore = preloaded.scene.log().lines().size();

    StatusLog& plainLog = plain.Prepare();
    StatusLog& preloadedLog = preloaded.Prepare();
    // The fresh folders have no feature cache, so both loads log its computing.
    EXPECT_TRUE(Mentions(preloaded.LogFrom(preloadedBefore), "computing them now"));
    EXPECT_EQ(preloaded.LogFrom(preloadedBefore), plain.LogFrom(plainBefore));
    std::vector<std::string> plainTargets, preloadedTargets;
    for (TrackableBehaviour* t : plain.service.GetTrackableBehaviours()) plainTargets.push_back(t->TrackableName());
    for (TrackableBehaviour* t : preloaded.service.GetTrackableBehaviours()) {
        preloadedTargets.push_back(t->TrackableName());
    }
    EXPECT_EQ(preloadedTargets, plainTargets);

    for (OpenCvFixture* f : {&plain, &preloaded}) {
        f->camera->ShowPage(2);
        f->Frames(20);
    }
    ASSERT_FALSE(plainLog.changes.empty());
    EXPECT_EQ(preloadedLog.changes, plainLog.changes);
    EXPECT_EQ(preloaded.trackable->transform().position(), plain.trackable->transform().position());
}

// A dataset that cannot be loaded fails the same way preloaded or not, saying so once, when
// the load asks for it.
TEST(OpenCvTracker, APreloadedDatasetThatCannotLoadFailsAsOneLoadedWhenAskedFor) {
    const struct {
        const char* what;
        void (*spoil)(const std::filesystem::path& dataset);
    } cases[] = {
        {"missing", [](const std::filesystem::path& dataset) { std::filesystem::remove_all(dataset); }},
        {"damaged picture",
         [](const std::filesystem::path& dataset) {
             std::ofstream(dataset / "target_c.png", std::ios::trunc) << "not a PNG";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> logs[2];
        for (bool preload : {false, true}) {
            OpenCvFixture f(preload ? "spoilt-preloaded" : "spoilt-plain");
            c.spoil(f.content / "AR_Test");
            if (preload) f.tracker->PreloadDataSet("AR_Test");
            f.Frames(2);
            const std::size_t before = f.scene.log().lines().size();
            DataSet& data = f.service.GetObjectTracker().CreateDataSet();
            EXPECT_FALSE(data.Load("AR_Test"));
            EXPECT_FALSE(f.service.GetObjectTracker().ActivateDataSet(data));
            EXPECT_TRUE(f.service.GetTrackableBehaviours().empty());
            logs[preload] = f.LogFrom(before);
        }
        EXPECT_EQ(logs[1], logs[0]);
        ASSERT_FALSE(logs[1].empty());
        const auto saysSo = [](const std::string& line) {
            return line.find("cannot load dataset") != std::string::npos;
        };
        EXPECT_EQ(std::count_if(logs[1].begin(), logs[1].end(), saysSo), 1);
    }
}

TEST(OpenCvTracker, APreloadOfAnotherDatasetIsLeftAsideAndTheLoadIsMadeWhenAskedFor) {
    OpenCvFixture f;
    f.tracker->PreloadDataSet("AR_Elsewhere");
    // One preload at a time: this one is ignored as well.
    f.tracker->PreloadDataSet("AR_Test");
    f.Prepare();
    EXPECT_EQ(f.service.GetTrackableBehaviours().size(), 3u);
    EXPECT_FALSE(Mentions(f.LogFrom(0), "AR_Elsewhere"));
    EXPECT_TRUE(Mentions(f.LogFrom(0), "computing them now"));
}

TEST(OpenCvTracker, IsDestroyedCleanlyWhilePreloading) {
    const std::filesystem::path content = FreshFolder("destroyed");
    WriteTestDataset(content / "AR_Test");
    {
        // Without a feature cache the worker computes features for a while.
        SceneFixture f;
        OpenCvTracker tracker(f.scene, content);
        tracker.PreloadDataSet("AR_Test");
    }
    // What the worker left in the folder still loads.
    SceneFixture f;
    OpenCvTracker tracker(f.scene, content);
    EXPECT_TRUE(tracker.LoadDataSet("AR_Test"));
    EXPECT_TRUE(tracker.ActivateDataSet("AR_Test"));
}

}  // namespace
}  // namespace engine::testing
