/*
 * Drives tap, drag and pinch recognition with made-up pointer and wheel events. Feed puts them
 * into the scene's InputSystem, where they have no effect until Frame steps the scene; the
 * gestures on the one object then raise their events, and the fixture's subscriptions record these
 * in taps, moves and scales. A test therefore feeds, steps and only then reads the records, which
 * add up across frames unless it clears them.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/input/gesture_system.h"
#include "engine/input/input_system.h"
#include "engine/input/tap_gesture.h"
#include "engine/input/transform_gesture.h"

namespace engine {
namespace {

// A touch area: a circle of radius 100 pixels around (500, 500) on screen.
class GestureTest : public ::testing::Test {
protected:
    GestureTest() {
        scene.log().SetEcho(false);
        area = &scene.CreateObject("TouchArea");
        tap = &area->AddBehaviour<TapGesture>();
        // Two transform gestures share the object, each with one half switched off, so a pan lands
        // only in moves and a pinch only in scales.
        drag = &area->AddBehaviour<TransformGesture>();
        drag->scaling = false;
        pinch = &area->AddBehaviour<TransformGesture>();
        pinch->translation = false;
        tap->tapped.Subscribe([this](Gesture&, const TapEventArgs&) { ++taps; });
        drag->transformed.Subscribe([this](Gesture&, const TransformEventArgs& e) { moves.push_back(e.deltaPosition); });
        pinch->transformed.Subscribe([this](Gesture&, const TransformEventArgs& e) { scales.push_back(e.deltaScale); });
        // The circle includes its rim: presses at (400, 500) and (600, 500) are exactly 100 pixels
        // away and still count.
        scene.Service<GestureSystem>().SetTouchAreaTest(
            [this](const GameObject& o, Vec2 p) { return &o == area && glm::distance(p, Vec2{500, 500}) <= 100.0f; });
    }

    void Feed(int id, PointerPhase phase, Vec2 at, double time = 0.0) {
        scene.Service<InputSystem>().Feed(PointerEvent{id, phase, at, time});
    }
    void Frame() { scene.Step(1.0f / 60.0f); }
    // Each deltaScale is relative to the one before, so the product is the total change.
    float ScaleProduct() const {
        float f = 1.0f;
        for (float s : scales) f *= s;
        return f;
    }

    Scene scene;
    GameObject* area = nullptr;
    TapGesture* tap = nullptr;
    TransformGesture* drag = nullptr;
    TransformGesture* pinch = nullptr;
    int taps = 0;
    std::vector<Vec2> moves;
    std::vector<float> scales;
};

TEST_F(GestureTest, PinchingInwardsShrinksAndOutwardsGrows) {
    Feed(0, PointerPhase::down, {400, 500});
    Feed(1, PointerPhase::down, {600, 500});
    // The finger distance goes 200, 150, 100 pixels: steps of 0.75 and about 0.667, which multiply
    // to 0.5.
    Feed(1, PointerPhase::move, {550, 500});
    Feed(1, PointerPhase::move, {500, 500});
    Frame();
    ASSERT_FALSE(scales.empty());
    for (float s : scales) EXPECT_LT(s, 1.0f);
    EXPECT_NEAR(ScaleProduct(), 0.5f, 1e-5f);
    EXPECT_TRUE(moves.empty());  // two fingers never drag
    EXPECT_EQ(taps, 0);

    scales.clear();
    // 300 is outside the circle, but the touch began inside and still counts; the distance grows
    // from 100 back to 200.
    Feed(0, PointerPhase::move, {300, 500});
    Frame();
    EXPECT_NEAR(ScaleProduct(), 2.0f, 1e-5f);
}

TEST_F(GestureTest, OneFingerDragReportsItsMovementPastTheThreshold) {
    Feed(0, PointerPhase::down, {500, 500});
    Feed(0, PointerPhase::move, {503, 500});  // resting finger: nothing
    Frame();
    EXPECT_TRUE(moves.empty());
    Feed(0, PointerPhase::move, {510, 496});
    Feed(0, PointerPhase::move, {530, 496});
    Feed(0, PointerPhase::up, {530, 496});
    Frame();
    // The first report covers the whole way from the press, (500, 500) to (510, 496), including
    // the 3 pixels held back earlier; the next holds just its own step.
    EXPECT_EQ(moves, (std::vector<Vec2>{{10, -4}, {20, 0}}));
    EXPECT_TRUE(scales.empty());
    EXPECT_EQ(taps, 0);  // moved too far for a tap
}

TEST_F(GestureTest, TapNeedsOneShortStillTouchOnTheArea) {
    struct Case {
        const char* what;
        Vec2 down, up;
        double upTime;
        int taps;
    };
    // Duration comes from the event times, not from frames: press and release arrive in the same
    // frame, yet 1.5 seconds is too long. A slide of 5 pixels is still a tap, 60 is not.
    const Case cases[] = {
        {"a tap", {500, 500}, {505, 500}, 0.2, 1},
        {"held too long", {500, 500}, {500, 500}, 1.5, 0},
        {"slid away", {500, 500}, {560, 500}, 0.2, 0},
        {"beside the area", {700, 500}, {700, 500}, 0.2, 0},
    };
    for (const Case& c : cases) {
        taps = 0;
        Feed(0, PointerPhase::down, c.down, 0.0);
        Feed(0, PointerPhase::up, c.up, c.upTime);
        Frame();
        EXPECT_EQ(taps, c.taps) << c.what;
    }
    // A second finger spoils the tap.
    taps = 0;
    Feed(0, PointerPhase::down, {500, 500});
    Feed(1, PointerPhase::down, {520, 500});
    Feed(1, PointerPhase::up, {520, 500});
    Feed(0, PointerPhase::up, {500, 500});
    Frame();
    EXPECT_EQ(taps, 0);
}

TEST_F(GestureTest, DisabledGesturesStayQuietAndDropTheirTouches) {
    Feed(0, PointerPhase::down, {500, 500});
    Frame();
    EXPECT_EQ(drag->touches().size(), 1u);
    drag->SetEnabled(false);
    tap->SetEnabled(false);
    // Disabling lets go of the touch at once, before another frame runs.
    EXPECT_TRUE(drag->touches().empty());
    Feed(0, PointerPhase::move, {560, 500});
    Feed(0, PointerPhase::up, {560, 500});
    Frame();
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(scene.Service<GestureSystem>().InjectTap(), 0u);
    drag->SetEnabled(true);
    Feed(0, PointerPhase::down, {500, 500});
    Feed(0, PointerPhase::move, {540, 500});
    Frame();
    EXPECT_EQ(moves, (std::vector<Vec2>{{40, 0}}));
}

TEST_F(GestureTest, InjectedGesturesReachTheGesturesOfTheirKindInTheNextFrame) {
    GestureSystem& gestures = scene.Service<GestureSystem>();
    // The return value counts the gestures that accept the injection: a drag needs translation on,
    // a pinch needs scaling on.
    EXPECT_EQ(gestures.InjectTap(), 1u);
    EXPECT_EQ(gestures.InjectDrag({12, -3}), 1u);
    EXPECT_EQ(gestures.InjectPinch(0.8f), 1u);
    EXPECT_EQ(taps, 0);
    Frame();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(moves, (std::vector<Vec2>{{12, -3}}));
    EXPECT_EQ(scales, (std::vector<float>{0.8f}));

    EXPECT_EQ(gestures.InjectPinch(0.0f), 0u);
    EXPECT_EQ(gestures.InjectPinch(-2.0f), 0u);
    Frame();
    EXPECT_EQ(scales.size(), 1u);
    // A scale must be above zero; each of the two refused pinches writes a log line, the earlier
    // injections none.
    EXPECT_EQ(scene.log().lines().size(), 2u);
}

TEST_F(GestureTest, MouseWheelOverTheAreaPinches) {
    scene.Service<InputSystem>().Feed(WheelEvent{2.0f, {500, 500}, 0.0});
    scene.Service<InputSystem>().Feed(WheelEvent{-1.0f, {500, 500}, 0.0});
    scene.Service<InputSystem>().Feed(WheelEvent{1.0f, {900, 900}, 0.0});
    Frame();
    ASSERT_EQ(scales.size(), 2u);
    // One wheel unit is a factor of 1.1, so 2 gives 1.1 * 1.1 = 1.21 and -1 gives 1 / 1.1. The
    // third event lies outside the circle.
    EXPECT_NEAR(scales[0], 1.21f, 1e-5f);
    EXPECT_NEAR(scales[1], 1.0f / 1.1f, 1e-5f);
}

TEST_F(GestureTest, WithoutATouchAreaTestNothingIsHitAndTheLogSaysWhy) {
    scene.Service<GestureSystem>().SetTouchAreaTest({});
    Feed(0, PointerPhase::down, {500, 500});
    Feed(0, PointerPhase::up, {500, 500});
    Feed(0, PointerPhase::down, {500, 500});
    Frame();
    EXPECT_EQ(taps, 0);
    // Two presses go unanswered, but the reason is logged only once.
    EXPECT_EQ(scene.log().lines().size(), 1u);
}

}  // namespace
}  // namespace engine
