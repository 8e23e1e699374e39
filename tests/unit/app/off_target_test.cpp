/*
 * Injects drags, pinches and taps and checks how the off-target anchor follows them. Drags turn
 * TargetOffCell and tilt TargetOffPivot, pinches scale the cell, and a tap eases both back to
 * rest. A frame runs between an injected gesture and the reading of the transforms. The last tests
 * check how a page's diorama is handed over to that anchor.
 */
#include <gtest/gtest.h>

#include "app/tracking/target_off_touch_manager.h"
#include "engine/input/gesture_system.h"
#include "app/ui/ui_controller.h"
#include "engine/physics/sphere_collider.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

class OffTargetTest : public AppFixture, public ::testing::Test {
protected:
    OffTargetTest() { Frames(1); }
    engine::GestureSystem& Gestures() { return scene.Service<engine::GestureSystem>(); }
    void Drag(float dx, float dy) {
        Gestures().InjectDrag({dx, dy});
        Frames(1);
    }
    void Pinch(float f) {
        Gestures().InjectPinch(f);
        Frames(1);
    }
    engine::Transform& Cell() { return Named("TargetOffCell").transform(); }
    engine::Transform& Pivot() { return Named("TargetOffPivot").transform(); }
    float Radius() { return Named("TargetOffCell").GetBehaviour<engine::SphereCollider>()->radius; }
};

// Angles are compared as the transform reports them, from 0 up to 360, so a tilt of -20 has to be
// expected as 340.
void ExpectAngles(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(OffTargetTest, DragsTurnAndTiltWithinTheirLimits) {
    EXPECT_EQ(controller->touchManager->recordedParent, engine::Vec3(0.0f, 90.0f, -30.0f));
    // Both axes move 0.2 degrees per drag unit: the tilt starts at -30 and gains 10, which reads
    // back as 340.
    Drag(100.0f, 50.0f);  // turn by -20, tilt by +10
    ExpectAngles(Cell().localEulerAngles(), {0.0f, 340.0f, 0.0f});
    ExpectAngles(Pivot().localEulerAngles(), {0.0f, 90.0f, 340.0f});

    // The tilt would go from -20 to 20 and is held at -5; the next drag asks for -105 and is held
    // at -90.
    Drag(0.0f, 200.0f);  // past -5
    ExpectAngles(Pivot().localEulerAngles(), {0.0f, 90.0f, 355.0f});
    Drag(0.0f, -500.0f);  // past -90
    ExpectAngles(Pivot().localEulerAngles(), {0.0f, 90.0f, 270.0f});
}

TEST_F(OffTargetTest, PinchesScaleWithinTheirLimitsAndKeepTheTouchAreaSize) {
    struct Case {
        float factor;
        float scale;
    };
    // The cases build on each other: 1 * 1.5 = 1.5, then 6 is held at 3, 3 * 0.5 = 1.5, and 0.15
    // is held at 0.35.
    for (const Case c : {Case{1.5f, 1.5f}, Case{4.0f, 3.0f}, Case{0.5f, 1.5f}, Case{0.1f, 0.35f}}) {
        SCOPED_TRACE(c.factor);
        Pinch(c.factor);
        EXPECT_NEAR(Cell().localScale().x, c.scale, 1e-5f);
        EXPECT_EQ(Cell().localScale(), engine::Vec3(Cell().localScale().x));
        // The cell's scale also scales the collider, so a radius of 0.5 / scale keeps its world
        // size constant.
        EXPECT_NEAR(Radius(), 0.5f / c.scale, 1e-5f);
    }
}

TEST_F(OffTargetTest, ATapTurnsBackThroughTheSmallerAngleWithGesturesOff) {
    Drag(50.0f, 0.0f);  // turned to 350
    Pinch(2.0f);
    ExpectAngles(Cell().localEulerAngles(), {0.0f, 350.0f, 0.0f});
    Gestures().InjectTap();
    Frames(1);

    // Halfway through 0.75 s the turn is at about -5 degrees, never beyond -10.
    float previous = -10.0f;
    for (int frame = 0; frame < 22; ++frame) {
        Frames(1);
        float y = Cell().localEulerAngles().y;
        // Maps 350 to -10, so the way back is a steady rise to 0; a turn the long way round would
        // drop below the previous value.
        if (y > 180.0f) y -= 360.0f;
        EXPECT_GE(y, previous);
        EXPECT_LE(y, 0.0f);
        previous = y;
    }
    EXPECT_NEAR(previous, -5.0f, 0.5f);
    EXPECT_EQ(Gestures().InjectTap(), 0u);  // taps during the return are ignored

    Frames(25);
    ExpectAngles(Cell().localEulerAngles(), {0.0f, 0.0f, 0.0f});
    ExpectAngles(Pivot().localEulerAngles(), {0.0f, 90.0f, 330.0f});
    EXPECT_EQ(Cell().localScale(), engine::Vec3(1.0f));
    EXPECT_EQ(Gestures().InjectTap(), 1u);
}

TEST_F(OffTargetTest, BuildingAPageResetsTheAnchorAtOnce) {
    Pinch(2.0f);
    Drag(40.0f, 40.0f);
    controller->page = pageStatus::park;
    // One frame is enough here, whereas the return after a tap is spread over 0.75 s.
    Frames(1);
    EXPECT_EQ(Cell().localScale(), engine::Vec3(1.0f));
    ExpectAngles(Cell().localEulerAngles(), {0.0f, 0.0f, 0.0f});
    ExpectAngles(Pivot().localEulerAngles(), {0.0f, 90.0f, 330.0f});
}

TEST_F(OffTargetTest, OffTargetKeepsTheLocalPlacementAndNeedsADiorama) {
    controller->OffTarget();
    EXPECT_EQ(controller->makingCell, Named("MakingCell").handle());

    controller->page = pageStatus::airport;
    // With a parent scaled by 2, a move that kept the world placement would change the local
    // values checked below.
    Named("MakingCell").transform().SetLocalScale(engine::Vec3(2.0f));
    Frames(1);
    controller->pageCell->transform().SetLocalPosition({0.1f, 0.2f, 0.3f});
    controller->OffTarget();
    EXPECT_EQ(controller->pageCell->parent(), &Named("TargetOffCell"));
    EXPECT_EQ(controller->pageCell->transform().localPosition(), engine::Vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(controller->pageCell->transform().localScale(), engine::Vec3(1.0f));
}

TEST_F(OffTargetTest, WaitOffTargetMovesTheDioramaOnceItExists) {
    Named("UICell").GetBehaviour<UIController>()->StartRoutine(controller->WaitOffTarget());
    // Without a page the routine keeps waiting and leaves makingCell alone.
    Frames(3);
    EXPECT_EQ(controller->makingCell, Named("MakingCell").handle());
    controller->page = pageStatus::field;
    Frames(1);
    EXPECT_EQ(controller->pageCell->parent(), &Named("TargetOffCell"));
    Frames(1);
    EXPECT_TRUE(Named("btn_CloseScan").activeSelf());
}

}  // namespace
}  // namespace app::testing
