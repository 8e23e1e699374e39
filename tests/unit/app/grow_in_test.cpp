/*
 * Checks how a page's parts grow in, by editing the page's template, setting the controller's page
 * and stepping frames while reading the parts' scales. Edits to the template have to come before
 * the page is set, because the built page is a separate object with its own part and size lists.
 * The tests cover the timing, the sizes grown to, and closing midway.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/core/creation_objects.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

constexpr float frameTime = 1.0f / 60.0f;

class GrowInTest : public AppFixture, public ::testing::Test {
protected:
    GrowInTest() { Frames(1); }
    CreationObjects& Template() { return *controller->airportScene->GetBehaviour<CreationObjects>(); }
    // Dereferences the open page, so it is usable only once a frame has built one, and must be
    // called again after a close and reopen.
    CreationObjects& Built() { return *controller->pageCell->GetBehaviour<CreationObjects>(); }
    engine::Vec3 Scale(const char* part) { return controller->pageCell->Find(part)->transform().localScale(); }
};

TEST_F(GrowInTest, PartsStartOneAfterAnotherFromZeroAndReachTheirFullSize) {
    controller->page = pageStatus::airport;
    Frames(1);
    const std::vector<engine::Ref<engine::GameObject>> parts = Built().transformObjects;
    const std::vector<engine::Vec3> sizes = Built().originSize;
    const std::size_t n = parts.size();
    ASSERT_GT(n, 2u);
    for (const auto& part : parts) EXPECT_EQ(part->transform().localScale(), engine::Vec3(0.0f)) << part->name();

    // -1 means not seen yet. Each entry is written once, so it keeps the first frame in which the
    // scale left zero or exactly equalled the recorded size.
    std::vector<int> started(n, -1), complete(n, -1);
    for (int frame = 1; frame <= 90; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < n; ++i) {
            const engine::Vec3 scale = parts[i]->transform().localScale();
            if (started[i] < 0 && scale != engine::Vec3(0.0f)) started[i] = frame;
            if (complete[i] < 0 && scale == sizes[i]) complete[i] = frame;
        }
    }
    // Each part waits whole frames until its share of the stagger has passed, counted
    // from the frame in which the previous one started.
    const int framesPerStart = static_cast<int>(std::ceil(0.75f / static_cast<float>(n) / frameTime));
    // With four parts, 0.75 / 4 is 0.1875 s or 11.25 frames, rounded up to 12. The starts then
    // fall at frames 12, 24, 36 and 48, and the last part completes at frame 62 or 63, about 1.05
    // s.
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(started[i], framesPerStart * static_cast<int>(i + 1)) << parts[i]->name();
        EXPECT_GE(complete[i] - started[i], 14) << parts[i]->name();
        EXPECT_LE(complete[i] - started[i], 15) << parts[i]->name();
    }
    EXPECT_NEAR(static_cast<float>(complete[n - 1]) * frameTime, 1.0f, 0.1f);
    EXPECT_FALSE(controller->tweakCoroutine);
}

TEST_F(GrowInTest, TheListedPartsAloneGrowToTheStoredSizes) {
    const std::vector<engine::Ref<engine::GameObject>> all = Template().transformObjects;
    const engine::Vec3 terminal = all[1]->transform().localScale();

    // An empty list: everything at its authored size at once.
    Template().transformObjects.clear();
    Template().originSize.clear();
    controller->page = pageStatus::airport;
    Frames(1);
    EXPECT_EQ(Scale("Ground"), all[0]->transform().localScale());
    EXPECT_EQ(Scale("Terminal"), terminal);

    // A stored size of the right length is used as it is; unlisted parts are left alone.
    controller->page = pageStatus::none;
    Frames(2);
    Template().transformObjects = {all[0]};
    Template().originSize = {engine::Vec3(2.0f)};
    controller->page = pageStatus::airport;
    Frames(1);
    EXPECT_EQ(Scale("Ground"), engine::Vec3(0.0f));
    EXPECT_EQ(Scale("Terminal"), terminal);
    Frames(60);
    EXPECT_EQ(Scale("Ground"), engine::Vec3(2.0f));

    // A stored size of the wrong length is recorded afresh from the parts.
    controller->page = pageStatus::none;
    Frames(2);
    // originSize still holds the one entry from the step before, so two parts against one size
    // make the mismatch.
    Template().transformObjects = {all[0], all[1]};
    controller->page = pageStatus::airport;
    Frames(1);
    ASSERT_EQ(Built().originSize.size(), 2u);
    EXPECT_EQ(Built().originSize[1], terminal);
    Frames(60);
    EXPECT_EQ(Scale("Terminal"), terminal);
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

TEST_F(GrowInTest, ClosingThePageDuringTheGrowInLeavesNothingRunning) {
    controller->page = pageStatus::airport;
    // The first frame builds the page; the other 19 cover about a third of a sequence lasting
    // roughly one second.
    Frames(20);
    ASSERT_TRUE(controller->tweakCoroutine);
    controller->page = pageStatus::none;
    Frames(1);
    EXPECT_FALSE(controller->tweakCoroutine);
    Frames(60);
    EXPECT_TRUE(Faults().empty()) << Faults().front();
}

}  // namespace
}  // namespace app::testing
