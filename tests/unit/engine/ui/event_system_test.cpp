/*
 * Checks how touches travel from the screen to UI controls: which graphic is topmost, which
 * handler gets the press, whether a release is a click or the end of a drag, and when a touch
 * passes on to gestures. Logging panels write their events into the shared journal as name and
 * event, so whole sequences can be compared. The click check is tested beside real taps, as it has
 * to give the reason why a tap would miss.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/gesture_system.h"
#include "engine/input/tap_gesture.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

class EventSystemTest : public ::testing::Test, public UiFixture {
protected:
    // A panel that records each touch event it handles in the journal shared by all panels of the
    // test.
    GameObject& Logged(const std::string& name, GameObject* parent, Vec2 center, Vec2 size) {
        GameObject& o = Panel(name, parent, center, size);
        o.AddBehaviour<TouchLog>().journal = &journal;
        return o;
    }
    Button& ButtonAt(const std::string& name, Vec2 center, int& clicks) {
        GameObject& o = Panel(name, nullptr, center, {200, 100});
        Button& b = o.AddBehaviour<Button>();
        // The counter is held by reference, so it must live as long as clicks can arrive.
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(EventSystemTest, ClickOnAButtonCoveredByALaterSiblingReachesTheLaterSibling) {
    int under = 0;
    int over = 0;
    GameObject& first = ButtonAt("btn_Under", {500, 1000}, under).object();
    ButtonAt("btn_Over", {550, 1000}, over);
    // The buttons span x 400 to 600 and 450 to 650. Both contain 520, where the later sibling
    // wins; 405, tapped further down, lies in the first one only.
    Tap({520, 1000});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);

    // The check looks at the centre of the object, here x = 500, which the other button covers,
    // even though part of this one is free.
    const ClickCheck check = events().CheckClickable(first);
    EXPECT_FALSE(check.clickable);
    EXPECT_EQ(check.reason, "'btn_Under' is covered by 'btn_Over'");
    ASSERT_TRUE(check.blocker);
    EXPECT_EQ(check.blocker->name(), "btn_Over");

    // The uncovered part of the earlier button still takes its clicks.
    Tap({405, 1000});
    EXPECT_EQ(under, 1);
}

TEST_F(EventSystemTest, TopmostFollowsHierarchyAndCanvasOrder) {
    GameObject& back = Panel("back", nullptr, {500, 1000}, {400, 400});
    // The centre is relative to the parent's corner at (300, 800), so this panel sits around (500,
    // 1000) as well, spanning 450 to 550 across.
    GameObject& child = Panel("child", &back, {200, 200}, {100, 100});
    GameObject& later = Panel("later", nullptr, {500, 1000}, {50, 50});
    EXPECT_EQ(&events().Raycast({500, 1000})->object(), &later);
    // Outside the small panel, which ends at 525, but inside the child, which is drawn over its
    // parent.
    EXPECT_EQ(&events().Raycast({540, 1040})->object(), &child);
    EXPECT_EQ(&events().Raycast({350, 850})->object(), &back);
    EXPECT_EQ(events().Raycast({10, 10}), nullptr);

    // Not receiving touches, disabled or inactive graphics are looked through.
    later.GetBehaviour<Image>()->raycastTarget = false;
    EXPECT_EQ(&events().Raycast({500, 1000})->object(), &child);
    child.GetBehaviour<Image>()->SetEnabled(false);
    EXPECT_EQ(&events().Raycast({500, 1000})->object(), &back);
    // Deactivating the parent takes its child out of the search too, so nothing is left at this
    // point.
    back.SetActive(false);
    EXPECT_EQ(events().Raycast({500, 1000}), nullptr);
    back.SetActive(true);

    // A canvas sorted higher lies above one that comes later in the hierarchy.
    GameObject& top = scene.CreateObject("TopCanvas");
    top.AddBehaviour<Canvas>().referenceResolution = Vec2{1000.0f, 2000.0f};
    top.GetBehaviour<Canvas>()->sortingOrder = 1;
    Panel("overlay", &top, {500, 1000}, {10, 10});
    // Moves the first canvas behind the new one in the hierarchy, where order alone would put it
    // on top; the higher sorting order must still win.
    scene.roots().front()->SetAsLastSibling();
    EXPECT_EQ(events().Raycast({500, 1000})->object().name(), "overlay");
}

TEST_F(EventSystemTest, ReleaseDecidesBetweenClickAndDrag) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        Journal expected;
    };
    // A move of 5 or 6 units still counts as a click, while one of 30 starts a drag, and coming
    // back to the start does not undo it. The move that begins a drag also delivers the first drag
    // event. A release off the control gives neither click nor drag if no move came before.
    const std::vector<Case> cases = {
        {"still", {}, {500, 1000}, {"ctl.down", "ctl.up", "ctl.click"}},
        {"within the threshold", {{505, 1000}}, {506, 1000}, {"ctl.down", "ctl.up", "ctl.click"}},
        {"released elsewhere", {}, {100, 100}, {"ctl.down", "ctl.up"}},
        {"dragged and back", {{530, 1000}, {500, 1000}}, {500, 1000},
         {"ctl.down", "ctl.beginDrag", "ctl.drag", "ctl.drag", "ctl.up", "ctl.endDrag"}},
    };
    Logged("ctl", nullptr, {500, 1000}, {200, 100});
    for (const Case& c : cases) {
        // The cases share one control and one journal, so each must start with an empty one.
        journal.clear();
        Down({500, 1000});
        for (Vec2 m : c.moves) Move(m);
        Up(c.release);
        EXPECT_EQ(journal, c.expected) << c.what;
    }
}

TEST_F(EventSystemTest, PressBubblesToTheNearestHandlerAndDragEndsWhereItBegan) {
    GameObject& ctl = Logged("ctl", nullptr, {500, 1000}, {200, 100});
    GameObject& label = Rect("label", &ctl, {100, 50}, {100, 50});
    // The text covers the middle of the control and takes the hit there but handles no presses, so
    // the press climbs to its parent.
    label.AddBehaviour<Text>().text = "Scan";
    Logged("elsewhere", nullptr, {500, 200}, {200, 100});
    Down({500, 1000});
    Move({500, 600});
    Move({500, 200});
    // The finger lifts over the other panel, which gets nothing: the control that took the press
    // keeps the touch up to the end of the drag.
    Up({500, 200});
    EXPECT_THAT(journal, ElementsAre("ctl.down", "ctl.beginDrag", "ctl.drag", "ctl.drag", "ctl.up", "ctl.endDrag"));
}

TEST_F(EventSystemTest, ControlThatCannotActStillCoversWhatLiesBeneath) {
    Logged("beneath", nullptr, {500, 1000}, {400, 400});
    int clicks = 0;
    Button& b = ButtonAt("btn_Off", {500, 1000}, clicks);
    b.SetInteractable(false);
    Tap({500, 1000});
    EXPECT_EQ(clicks, 0);
    // The disabled button swallows the tap; the panel beneath, which would have logged it, sees
    // nothing.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(events().CheckClickable(b.object()).reason, "'btn_Off' is not interactable");
    // The disabled state tints the button's image without touching its colour.
    const Image& img = *b.object().GetBehaviour<Image>();
    EXPECT_EQ(img.displayedColor(), b.disabledColor);
    // The tint is kept apart from the image's own colour, so enabling the button again has nothing
    // to restore.
    EXPECT_EQ(img.color, (Color{1, 1, 1, 1}));
}

TEST_F(EventSystemTest, ClickCheckNamesAnInactiveParent) {
    GameObject& menu = Rect("mainCell", nullptr, {500, 1000}, {1000, 2000});
    int clicks = 0;
    GameObject& b = Panel("btn_Scan", &menu, {500, 1000}, {200, 100});
    b.AddBehaviour<Button>().onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(events().CheckClickable(b).clickable);
    menu.SetActive(false);
    // The button itself is still active, so the message names the parent that switches it off.
    EXPECT_EQ(events().CheckClickable(b).reason, "'btn_Scan' is inactive (its parent 'mainCell' is inactive)");
    GameObject& bare = Rect("bare", nullptr, {100, 100}, {10, 10});
    // This object has a rectangle but no graphic, so there is nothing for a touch to hit.
    EXPECT_EQ(events().CheckClickable(bare).reason, "nothing at the centre of 'bare' receives touches");
}

TEST_F(EventSystemTest, TouchesOnTheUiNeverReachGestures) {
    GameObject& area = scene.CreateObject("TouchArea");
    int taps = 0;
    area.AddBehaviour<TapGesture>().tapped.Subscribe([&](Gesture&, const TapEventArgs&) { ++taps; });
    // Every point counts as inside the touch area, so only the UI can keep a tap from the gesture.
    scene.Service<GestureSystem>().SetTouchAreaTest([](const GameObject&, Vec2) { return true; });
    Panel("panel", nullptr, {500, 1000}, {200, 200});
    // The panel spans 400 to 600 across and 900 to 1100 up, so this tap lands on it, while the one
    // at (100, 100) falls beside it and reaches the gesture.
    Tap({500, 1000});
    EXPECT_EQ(taps, 0);
    Tap({100, 100});
    EXPECT_EQ(taps, 1);
}

TEST_F(EventSystemTest, FaultyPersistentCallIsLoggedWithItsField) {
    int clicks = 0;
    Button& b = ButtonAt("btn_Broken", {500, 1000}, clicks);
    // An empty target can be added without complaint; the fault comes up when the click makes the
    // call.
    b.onClick.AddPersistentCall(Ref<Behaviour>{}, "Anything");
    Tap({500, 1000});
    bool logged = false;
    for (const std::string& line : scene.log().lines()) {
        // The log names the path of the faulty field, with the index of the call in its list.
        if (line.find("onClick.persistentCalls[0].target") != std::string::npos) logged = true;
    }
    EXPECT_TRUE(logged);
    Tap({500, 1000});  // the event system carries on after the fault
    // One line for each of the two taps, so the first fault neither stopped later clicks nor
    // removed the call.
    EXPECT_EQ(scene.log().lines().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
