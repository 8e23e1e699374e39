/*
 * Checks the tracker service from loading a dataset to telling the app about it. Loading creates
 * one trackable per target; start reports and status changes are then queued and delivered in the
 * events phase of the next frame, before Update, so the tests compare the state before and after
 * running a frame. Callbacks and handlers belong to behaviours that can be unregistered or
 * destroyed at any time, and a missed start is made up for, while a missed status is not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/engine/ar/tracker_fixture.h"

namespace engine::testing {
namespace {

using Change = StatusLog::Change;

std::vector<std::string> ObjectNames(const std::vector<TrackableBehaviour*>& trackables) {
    std::vector<std::string> names;
    for (const TrackableBehaviour* t : trackables) names.push_back(t->object().name());
    return names;
}

std::vector<std::string> TargetNames(const std::vector<TrackableBehaviour*>& trackables) {
    std::vector<std::string> names;
    for (const TrackableBehaviour* t : trackables) names.push_back(t->TrackableName());
    return names;
}

// --- datasets ------------------------------------------------------------------------

TEST(TrackerDataSet, LoadingCreatesOneObjectPerTargetBesideTheSceneOwnTrackables) {
    TrackerFixture f;
    GameObject& placed = f.scene.CreateObject("PlacedTarget");
    placed.AddBehaviour<TrackableBehaviour>("brochure_x");
    // Even on an inactive object a trackable is listed, and this one comes before those the
    // dataset creates.
    placed.SetActive(false);

    DataSet& data = f.service.GetObjectTracker().CreateDataSet();
    ASSERT_TRUE(data.Load("AR_Kelvaro"));
    EXPECT_EQ(data.name(), "AR_Kelvaro");

    const auto trackables = f.service.GetTrackableBehaviours();
    // The created objects share one generic name, so only the trackable's own name tells the
    // targets apart.
    EXPECT_EQ(ObjectNames(trackables),
              (std::vector<std::string>{"PlacedTarget", "New Game Object", "New Game Object", "New Game Object"}));
    EXPECT_EQ(TargetNames(trackables),
              (std::vector<std::string>{"brochure_x", "brochure_c", "brochure_d", "brochure_g"}));
    for (const TrackableBehaviour* t : trackables) EXPECT_EQ(t->CurrentStatus(), TrackableStatus::noPose);

    EXPECT_TRUE(f.service.GetObjectTracker().ActivateDataSet(data));
    EXPECT_TRUE(f.service.GetObjectTracker().Start());
    EXPECT_TRUE(f.service.GetObjectTracker().started());
}

TEST(TrackerDataSet, AnUnknownNameFailsAndCreatesNothing) {
    TrackerFixture f;
    ObjectTracker& objects = f.service.GetObjectTracker();
    DataSet& data = objects.CreateDataSet();

    EXPECT_FALSE(data.Load("AR_Other"));
    EXPECT_FALSE(data.loaded());
    EXPECT_TRUE(f.service.GetTrackableBehaviours().empty());
    ASSERT_EQ(f.scene.log().lines().size(), 1u);
    EXPECT_NE(f.scene.log().lines()[0].find("\"AR_Other\""), std::string::npos);

    // Activation needs a loaded dataset, so the failed load carries over to this call.
    EXPECT_FALSE(objects.ActivateDataSet(data));
}

TEST(TrackerDataSet, ADataSetLoadsOnlyOnce) {
    TrackerFixture f;
    DataSet& data = f.service.GetObjectTracker().CreateDataSet();
    ASSERT_TRUE(data.Load("AR_Kelvaro"));
    EXPECT_FALSE(data.Load("AR_Kelvaro"));
    // The refused second load must not create its targets again, which would make six.
    EXPECT_EQ(f.service.GetTrackableBehaviours().size(), 3u);
}

TEST(TrackerDataSet, ActivationAndStartFailWhenTheTrackerIsToldTo) {
    TrackerFixture f;
    // Only activation and start are made to fail; loading still works, so the two failures below
    // cannot come from a missing dataset.
    f.sim->SetActivationFails(true);
    f.sim->SetStartFails(true);
    ObjectTracker& objects = f.service.GetObjectTracker();
    DataSet& data = objects.CreateDataSet();
    ASSERT_TRUE(data.Load("AR_Kelvaro"));

    EXPECT_FALSE(objects.ActivateDataSet(data));
    EXPECT_FALSE(objects.Start());
    EXPECT_FALSE(objects.started());
    // The app writes its own messages for these; the tracker adds none.
    EXPECT_TRUE(f.scene.log().lines().empty());
}

// --- start notification ----------------------------------------------------------------

class Owner : public BehaviourOf<Owner> {};

TEST(TrackerStart, ReachesRegisteredCallbacksOnceInTheNextEventsPhase) {
    TrackerFixture f;
    Owner& kept = f.scene.CreateObject("Kept").AddBehaviour<Owner>();
    Owner& dropped = f.scene.CreateObject("Dropped").AddBehaviour<Owner>();
    Owner& gone = f.scene.CreateObject("Gone").AddBehaviour<Owner>();
    int keptCalls = 0;
    int droppedCalls = 0;
    int goneCalls = 0;
    f.service.RegisterStartedCallback(kept, [&] { ++keptCalls; });
    f.service.RegisterStartedCallback(dropped, [&] { ++droppedCalls; });
    f.service.RegisterStartedCallback(gone, [&] { ++goneCalls; });
    f.service.UnregisterStartedCallback(dropped);
    // This owner is destroyed without unregistering. Its callback must go with it, or it would run
    // for an object that no longer exists.
    f.scene.Destroy(gone.object());
    f.Frames(1);

    f.sim->ReportStarted();
    EXPECT_EQ(keptCalls, 0);
    // Running three frames instead of one would reveal a report that is delivered again in later
    // frames.
    f.Frames(3);
    EXPECT_EQ(keptCalls, 1);
    EXPECT_EQ(droppedCalls, 0);
    EXPECT_EQ(goneCalls, 0);
}

// A tracker that reports its start at its first frame does so before any behaviour's Start
// has run: a loader registering there must still hear of it, once.
TEST(TrackerStart, ACallbackRegisteredAfterTheStartHearsOfItOnceInTheNextPhase) {
    TrackerFixture f;
    Owner& late = f.scene.CreateObject("Late").AddBehaviour<Owner>();
    Owner& unregistered = f.scene.CreateObject("Unregistered").AddBehaviour<Owner>();
    f.sim->ReportStarted();
    // The start is delivered here while nobody is registered, so both callbacks below come too
    // late for it.
    f.Frames(1);

    int calls = 0;
    int unregisteredCalls = 0;
    f.service.RegisterStartedCallback(late, [&] { ++calls; });
    f.service.RegisterStartedCallback(unregistered, [&] { ++unregisteredCalls; });
    // Unregistering before the next events phase also cancels the notice still owed to a late
    // callback.
    f.service.UnregisterStartedCallback(unregistered);
    EXPECT_EQ(calls, 0);
    f.Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(unregisteredCalls, 0);

    // Later starts reach it as they reach every registered callback.
    f.sim->ReportStarted();
    f.Frames(1);
    EXPECT_EQ(calls, 2);
}

TEST(TrackerStart, AFaultingCallbackIsLoggedAndTheOthersStillRun) {
    TrackerFixture f;
    Owner& faulty = f.scene.CreateObject("Faulty").AddBehaviour<Owner>();
    Owner& fine = f.scene.CreateObject("Fine").AddBehaviour<Owner>();
    int calls = 0;
    // The exception must stay within this one callback; the log names the object of its owner,
    // Faulty.
    f.service.RegisterStartedCallback(faulty, [] { throw std::runtime_error("dataset loader broke"); });
    f.service.RegisterStartedCallback(fine, [&] { ++calls; });
    f.sim->ReportStarted();
    f.Frames(1);

    EXPECT_EQ(calls, 1);
    ASSERT_FALSE(f.scene.log().lines().empty());
    EXPECT_NE(f.scene.log().lines().back().find("Faulty"), std::string::npos);
}

// --- status changes ----------------------------------------------------------------------

TEST(TrackerStatus, ChangesReachHandlersInTheEventsPhaseBeforeUpdate) {
    TrackerFixture f;
    TrackableBehaviour& target = f.LoadTarget("brochure_d");
    StatusLog& handler = target.object().AddBehaviour<StatusLog>(f.j);
    target.RegisterTrackableEventHandler(handler);
    target.object().AddBehaviour<Recorder>(f.j, "r");
    // This frame takes the recorder's first entries, which the clear then drops, so the journal
    // holds only the frame under test.
    f.Frames(1);
    f.j.clear();

    ASSERT_TRUE(f.sim->SetStatus("brochure_d", TrackableStatus::tracked));
    // Setting the status only queues it: neither the handler nor the trackable sees it until the
    // frame runs.
    EXPECT_TRUE(handler.changes.empty());
    EXPECT_EQ(target.CurrentStatus(), TrackableStatus::noPose);
    f.Frames(1);

    // Handlers get the plain integers: 0 is noPose and 3 is tracked.
    EXPECT_EQ(handler.changes, (std::vector<Change>{{0, 3}}));
    EXPECT_EQ(target.CurrentStatus(), TrackableStatus::tracked);
    EXPECT_EQ(f.j, (Journal{"status", "r.Update", "r.LateUpdate"}));
}

TEST(TrackerStatus, OnlyActualChangesAreDeliveredInReportOrderWithAnyInteger) {
    struct Case {
        const char* what;
        // Raw integers, so that values outside the enum can be reported too. Each delivered pair
        // starts with the value the last one ended with: 7, 7, -2, 4 gives 0 to 7, 7 to -2 and -2
        // to 4.
        std::vector<int> reported;
        std::vector<Change> delivered;
    };
    const std::vector<Case> cases{
        {"a repeated status is no change", {3, 3, 3}, {{0, 3}}},
        {"no pose at first is no change", {0}, {}},
        {"a whole walk through the statuses", {2, 3, 4, 1, 0}, {{0, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 0}}},
        {"unknown values pass through", {7, 7, -2, 4}, {{0, 7}, {7, -2}, {-2, 4}}},
        {"found, lost and found again", {3, 0, 3}, {{0, 3}, {3, 0}, {0, 3}}},
    };
    for (const Case& c : cases) {
        // Both ways of reporting must give the same result. Within one frame, 3, 0, 3 has to
        // arrive as three changes; keeping only the last status would leave a single 0 to 3.
        for (const bool oneFrame : {true, false}) {
            TrackerFixture f;
            TrackableBehaviour& target = f.LoadTarget("brochure_c");
            StatusLog& handler = target.object().AddBehaviour<StatusLog>();
            target.RegisterTrackableEventHandler(handler);
            for (int status : c.reported) {
                f.sim->SetStatus("brochure_c", status);
                if (!oneFrame) f.Frames(1);
            }
            // Delivers the whole queue in the one-frame run. In the other run everything has
            // already arrived, and this extra frame must add nothing.
            f.Frames(1);
            EXPECT_EQ(handler.changes, c.delivered) << c.what << (oneFrame ? ", in one frame" : ", frame by frame");
        }
    }
}

TEST(TrackerStatus, HandlersAreHeldByHandle) {
    TrackerFixture f;
    TrackableBehaviour& target = f.LoadTarget("brochure_g");
    StatusLog& twice = f.scene.CreateObject("Twice").AddBehaviour<StatusLog>();
    StatusLog& removed = f.scene.CreateObject("Removed").AddBehaviour<StatusLog>();
    StatusLog& destroyed = f.scene.CreateObject("Destroyed").AddBehaviour<StatusLog>();
    target.RegisterTrackableEventHandler(twice);
    // Registering the same handler again has no effect: below it hears of the change once.
    target.RegisterTrackableEventHandler(twice);
    target.RegisterTrackableEventHandler(removed);
    target.RegisterTrackableEventHandler(destroyed);
    target.UnregisterTrackableEventHandler(removed);
    // The destroyed handler is still registered when the status changes. It must be skipped
    // quietly, which the empty log confirms.
    f.scene.Destroy(destroyed.object());
    f.Frames(1);

    f.sim->SetStatus("brochure_g", TrackableStatus::detected);
    f.Frames(1);
    EXPECT_EQ(twice.changes, (std::vector<Change>{{0, 2}}));
    EXPECT_TRUE(removed.changes.empty());
    EXPECT_TRUE(f.scene.log().lines().empty());
}

TEST(TrackerStatus, ACopyOfATrackableIsTheSameTargetStartingUnseenWithoutHandlers) {
    TrackerFixture f;
    TrackableBehaviour& original = f.LoadTarget("brochure_c");
    StatusLog& handler = original.object().AddBehaviour<StatusLog>();
    original.RegisterTrackableEventHandler(handler);
    f.sim->SetStatus("brochure_c", TrackableStatus::tracked);
    f.Frames(1);

    // Copied while the original is tracked, the copy still starts at noPose and waits for the next
    // report.
    auto* copy = f.scene.Instantiate(original.object()).GetBehaviour<TrackableBehaviour>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->TrackableName(), "brochure_c");
    EXPECT_EQ(copy->CurrentStatus(), TrackableStatus::noPose);

    f.sim->SetStatus("brochure_c", TrackableStatus::extendedTracked);
    f.Frames(1);
    EXPECT_EQ(copy->CurrentStatus(), TrackableStatus::extendedTracked);
    // The report goes by target name and so reaches both trackables, but the handler hears only
    // the original's change. Had the copy taken the handler along, there would be a further 0 to
    // 4.
    EXPECT_EQ(handler.changes, (std::vector<Change>{{0, 3}, {3, 4}}));
}

}  // namespace
}  // namespace engine::testing
