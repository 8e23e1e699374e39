// Input reaches the scene before tracker notifications in every frame, whichever of their
// services was created first: a press and a found target in one frame arrive in that order.

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "tests/unit/engine/ar/tracker_fixture.h"

namespace engine::testing {
namespace {

class PressLog : public PointerListener {
public:
    explicit PressLog(Journal& j) : journal(j) {}
    bool OnPointer(const PointerEvent& e) override {
        journal.push_back(e.phase == PointerPhase::down ? "press" : e.phase == PointerPhase::up ? "release" : "move");
        return true;
    }
    Journal& journal;
};

TEST(FrameOrder, AClickAndAFoundTargetInOneFrameArriveInputFirst) {
    // The tracker service exists first (the fixture makes it), so its hooks were added before
    // the input's: only the frame loop's order can put the click first.
    TrackerFixture f;
    TrackableBehaviour& target = f.LoadTarget("brochure_c");
    StatusLog& handler = target.object().AddBehaviour<StatusLog>(f.j);
    target.RegisterTrackableEventHandler(handler);
    InputSystem& input = f.scene.Service<InputSystem>();
    PressLog clicks(f.j);
    input.AddListener(clicks, 0);
    f.Frames(1);
    f.j.clear();

    ASSERT_TRUE(f.sim->SetStatus("brochure_c", TrackableStatus::tracked));
    input.Feed(PointerEvent{0, PointerPhase::down, {10.0f, 10.0f}, 0.0});
    input.Feed(PointerEvent{0, PointerPhase::up, {10.0f, 10.0f}, 0.0});
    f.Frames(1);

    EXPECT_EQ(f.j, (Journal{"press", "release", "status"}));
    input.RemoveListener(clicks);
}

}  // namespace
}  // namespace engine::testing
