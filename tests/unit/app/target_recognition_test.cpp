/*
 * Drives the app's image tracker and checks what the loader and the page controller make of its
 * reports. When the tracker reports its start, the loader adopts the dataset's targets as inactive
 * children. A found target can then open its page, and losing that target moves the page's cell
 * under TargetOffCell. Most tests step a frame first, report the start or begin scanning, feed
 * statuses through See, and then read the controller, the saved page counters or the log.
 */
#include <gtest/gtest.h>

#include "app/tracking/trackable_handler.h"
#include "engine/platform/settings_service.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

class TargetRecognitionTest : public AppFixture, public ::testing::Test {
protected:
    // Reads the scene's own settings store, the place where the page counts asserted below are
    // found.
    int Counter(const char* key) { return scene.Service<engine::SettingsService>().store().GetInt(key); }
};

TEST_F(TargetRecognitionTest, TargetsAreAdoptedInactiveBelowTheLoader) {
    // Running a frame before the report lets the loader's Start register first; the next test
    // covers the opposite order.
    Frames(1);
    tracker->ReportStarted();
    Frames(1);
    engine::GameObject& loader = Named("DatasetLoader");
    ASSERT_EQ(loader.childCount(), 3u);
    for (const char* name : {"brochure_c", "brochure_d", "brochure_g"}) {
        engine::GameObject& target = Named(name);
        EXPECT_EQ(target.parent(), &loader);
        // Adopted targets stay inactive, yet each must already carry its handler.
        EXPECT_FALSE(target.activeSelf());
        EXPECT_NE(target.GetBehaviour<TrackableHandler>(), nullptr);
    }
    // A second start notification loads nothing more.
    tracker->ReportStarted();
    Frames(1);
    EXPECT_EQ(loader.childCount(), 3u);
}

// A camera's tracker reports its start in the first frame, before the loader's Start has
// registered for it: the loader still loads the dataset, once, and scanning finds pages.
TEST_F(TargetRecognitionTest, ALoaderRegisteringAfterTheStartStillLoadsOnce) {
    tracker->ReportStarted();
    Frames(1);
    Frames(1);
    engine::GameObject& loader = Named("DatasetLoader");
    EXPECT_EQ(loader.childCount(), 3u);
    // The dataset was already loaded on the late registration, so a further report must leave the
    // three children as they are.
    tracker->ReportStarted();
    Frames(2);
    EXPECT_EQ(loader.childCount(), 3u);

    Click("btn_Scan");
    Frames(1);
    // The full path is checked here: a target adopted after the late registration must still open
    // its page.
    See("brochure_c", engine::TrackableStatus::tracked);
    Frames(1);
    EXPECT_EQ(controller->page, pageStatus::airport);
}

TEST_F(TargetRecognitionTest, EachStatusCountsAsFoundOrLost) {
    struct Case {
        int status;
        bool found;
    };
    // Statuses 2, 3 and 4 count as found; 0 and 1 count as lost, and so do the values on either
    // side of the range, -1 and 5.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, false},
                         Case{-1, false}}) {
        SCOPED_TRACE(c.status);
        // A fresh app for each case is needed because a target seen while a page is shown is
        // ignored, so an earlier found case would spoil the later ones.
        AppFixture app;
        app.StartScanning();
        app.See("brochure_d", c.status);
        EXPECT_EQ(app.controller->page, c.found ? pageStatus::park : pageStatus::none);
        // Comparing against c.found checks both ways: a found target must become makingCell, and a
        // lost one must not.
        EXPECT_EQ(app.controller->makingCell == app.Named("brochure_d").handle(), c.found);
    }
}

TEST_F(TargetRecognitionTest, OnlyRecognitionsThatSetAPageAreCounted) {
    StartScanning();
    // brochure_c opens the airport page and is counted under page1; brochure_g would open the
    // field page, counted under page3.
    See("brochure_c", 3);
    See("brochure_g", 3);  // a page is shown: ignored
    EXPECT_EQ(controller->page, pageStatus::airport);
    EXPECT_EQ(controller->makingCell, Named("brochure_c").handle());
    EXPECT_EQ(Counter("page1"), 1);
    EXPECT_EQ(Counter("page3"), 0);

    // Losing the ignored target changes nothing; losing the shown one goes off target.
    See("brochure_g", 0);
    // While its target is in view, the page's cell hangs below that target, so this parent shows
    // that the loss of brochure_g was ignored.
    EXPECT_EQ(controller->pageCell->parent(), &Named("brochure_c"));
    See("brochure_c", 0);
    EXPECT_EQ(controller->pageCell->parent(), &Named("TargetOffCell"));
    EXPECT_EQ(controller->effectCell->parent(), &Named("TargetOffCell"));
    EXPECT_EQ(controller->makingCell, Named("TargetOffCell").handle());

    // Found again while shown: ignored, the diorama stays off target.
    See("brochure_c", 3);
    EXPECT_EQ(controller->pageCell->parent(), &Named("TargetOffCell"));
    EXPECT_EQ(Counter("page1"), 1);

    Click("btn_CloseScan");
    Frames(1);
    // With the page closed nothing blocks brochure_g any more, so this sighting opens its page and
    // raises page3 from 0 to 1.
    See("brochure_g", 2);  // a new notification for it after the close
    EXPECT_EQ(controller->page, pageStatus::field);
    EXPECT_EQ(Counter("page3"), 1);
    EXPECT_EQ(Counter("page1"), 1);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

TEST_F(TargetRecognitionTest, TargetsAreIgnoredWhileTheMainMenuIsOpen) {
    Frames(1);
    tracker->ReportStarted();
    Frames(1);
    // Scanning is switched on through the controller, without the click on btn_Scan, which leaves
    // the main menu open.
    controller->ARScanActivation(true);
    See("brochure_c", 3);
    EXPECT_EQ(controller->page, pageStatus::none);
    EXPECT_EQ(Counter("page1"), 0);
}

TEST_F(TargetRecognitionTest, AStatusOutsideTheRangeIsLoggedOncePerTarget) {
    StartScanning();
    // Empties the log of start-up lines, so the count below covers only what the four statuses
    // write.
    scene.log().ReadNew();
    See("brochure_c", 3);
    // Both 9 and 7 are out of range, but only the first is logged; the valid 3 between them does
    // not re-arm the message.
    See("brochure_c", 9);
    See("brochure_c", 3);
    See("brochure_c", 7);
    std::vector<std::string> lines = scene.log().ReadNew();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "tracking: target brochure_c reported tracking status 9, outside 0 to 4: treated as lost");
    // The last status, 7, is treated as lost although it is not logged, so the cell ends off
    // target.
    EXPECT_EQ(controller->pageCell->parent(), &Named("TargetOffCell"));
}

TEST_F(TargetRecognitionTest, LoaderFailuresAreLoggedAndTargetsStillPrepared) {
    // Both failures are set before the start is reported, because the loader activates the dataset
    // and starts the tracker in response to that report.
    tracker->SetActivationFails(true);
    tracker->SetStartFails(true);
    Frames(1);
    scene.log().ReadNew();
    tracker->ReportStarted();
    Frames(1);
    EXPECT_EQ(scene.log().ReadNew(), (std::vector<std::string>{"<color=yellow>Failed to Activate DataSet</color>",
                                                                "<color=yellow>Tracker Failed to Start.</color>"}));
    EXPECT_EQ(Named("DatasetLoader").childCount(), 3u);
}

// A tracker that knows no dataset at all.
class NoDataTracker final : public engine::ImageTracker {
public:
    // Returning nullopt means that the load failed, which is different from a dataset with an
    // empty list of targets.
    std::optional<std::vector<std::string>> LoadDataSet(std::string_view) override { return std::nullopt; }
    bool ActivateDataSet(std::string_view) override { return false; }
    bool Start() override { return false; }
    // Nothing happens per frame; the test reports the start through the service instead.
    void ProcessFrame() override {}
};

TEST_F(TargetRecognitionTest, ADatasetThatFailsToLoadIsReportedInOneLine) {
    // The service takes ownership of the replacement, which must be in place before the start is
    // reported.
    scene.Service<engine::TrackerService>().Use(std::make_unique<NoDataTracker>());
    Frames(1);
    scene.log().ReadNew();
    scene.Service<engine::TrackerService>().ReportStarted();
    Frames(1);
    // This tracker would also fail to activate and to start, so a single line shows that a failed
    // load does not add those two messages.
    EXPECT_EQ(scene.log().ReadNew(),
              (std::vector<std::string>{"<color=yellow>Failed to Load DataSet AR_Kelvaro: no page can be recognised, "
                                        "the page buttons still open pages</color>"}));
    EXPECT_EQ(Named("DatasetLoader").childCount(), 0u);
}

}  // namespace
}  // namespace app::testing
