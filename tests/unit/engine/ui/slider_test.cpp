/*
 * Drives a slider through its setters, the reflection registry, touches and the keyboard, and
 * checks the value, the handle's place and the change reports. The fixture maps values 0..1 to x
 * 300..700, so 0.25 of the range is 100 px. Listener calls collect in changes, while a TouchLog on
 * the slider records pointer notifications in the fixture's journal. Keyboard steps are expected
 * to produce the same kind of notifications as a finger's drag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/keyboard_navigation.h"
#include "engine/ui/slider.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// A slider across x 300..700 at y 1000: background, a slide area and a 20-wide handle.
class SliderTest : public ::testing::Test, public UiFixture {
protected:
    SliderTest() {
        root = &Panel("Slider", nullptr, {500, 1000}, {400, 40});
        GameObject& area = Rect("Handle Slide Area", root, {200, 20}, {400, 40});
        GameObject& handle = Panel("Handle", &area, {0, 20}, {20, 40});
        slider = &root->AddBehaviour<Slider>();
        slider->handleRect = handle.GetBehaviour<UIRect>()->handle();
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        slider->SetValue(0.5f);
        // Drops the report of the starting value, so tests see just the changes they cause.
        changes.clear();
    }

    GameObject* root = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValueIsKeptInRange) {
    struct Case {
        float written;
        bool whole;
        float expected;
    };
    slider->SetMaxValue(10.0f);
    // The order of the rows matters: NaN must leave the value as it was, and the 4 expected there
    // comes from the 4.4 row before it, rounded to a whole number.
    const Case cases[] = {{-3.0f, false, 0.0f}, {12.0f, false, 10.0f},  {4.25f, false, 4.25f},
                          {4.6f, true, 5.0f},   {4.4f, true, 4.0f},     {std::numeric_limits<float>::quiet_NaN(), false, 4.0f}};
    for (const Case& c : cases) {
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.written);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.written;
    }
    // Shrinking the range pulls the value in and reports it.
    slider->SetValue(8.0f);
    // Clears the report of 8, so that the one caused by lowering the maximum stands alone.
    changes.clear();
    slider->SetMaxValue(6.0f);
    EXPECT_FLOAT_EQ(slider->value(), 6.0f);
    EXPECT_EQ(changes, (std::vector<float>{6.0f}));
}

TEST_F(SliderTest, RegistryWritesAreClampedAndReportedOnce) {
    const FieldDesc* f = slider->Type().FindField("value");
    ASSERT_NE(f, nullptr);
    void* owner = RegistryAddress(*slider);
    // This writes to the field's address without going through SetValue, so the range is not
    // enforced until onWrite runs. It then pulls 3 down to the maximum of 1 and reports that
    // value.
    EXPECT_EQ(f->type->write(f->address(owner), Value(3.0)), "");
    f->onWrite(owner);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(changes, (std::vector<float>{1.0f}));
    f->type->write(f->address(owner), Value(1.0));
    f->onWrite(owner);
    EXPECT_EQ(changes.size(), 1u);  // unchanged: no second report
}

TEST_F(SliderTest, PressingTheTrackJumpsAndTheHandleKeepsItsGrip) {
    Down({400, 1000});
    // (400 - 300) / 400 = 0.25.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Up({400, 1000});
    // The handle now stands at x 400; a press on its edge does not move the value.
    Down({408, 1000});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The press was 8 px right of the handle's centre and that distance is kept during the drag,
    // so x 508 puts the centre at 500, which is 0.5. Using the touch point itself would give 0.52.
    Move({508, 1000});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Up({508, 1000});
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_NEAR(slider->handleCenter().x, 500.0f, 1e-3f);
}

TEST_F(SliderTest, DragEndingOutsideTheSliderEndsOnIt) {
    root->AddBehaviour<TouchLog>().journal = &journal;
    Down(slider->handleCenter());
    Move({600, 1000});
    Move({900, 1500});
    Up({900, 1500});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // The first move brings both beginDrag and drag. Later notifications still go to the slider
    // though the finger has left it, and up comes before endDrag.
    EXPECT_EQ(journal, (std::vector<std::string>{"Slider.down", "Slider.beginDrag", "Slider.drag", "Slider.drag",
                                                 "Slider.up", "Slider.endDrag"}));
}

TEST_F(SliderTest, ReversedSliderAndNonInteractableSlider) {
    slider->direction = SliderDirection::rightToLeft;
    slider->SetValue(0.0f);
    EXPECT_NEAR(slider->handleCenter().x, 700.0f, 1e-3f);
    // With the direction reversed, values count from the right end: 700 - 0.75 * 400 = 400.
    EXPECT_NEAR(slider->ScreenPointForValue(0.75f).x, 400.0f, 1e-3f);
    Down({400, 1000});
    Up({400, 1000});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);

    slider->SetInteractable(false);
    // On an interactable slider this press would give (700 - 650) / 400 = 0.125, and the move to x
    // 300 would give 1.
    Down({650, 1000});
    Move({300, 1000});
    Up({300, 1000});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(SliderTest, ArrowsHomeAndEndMoveTheFocusedSliderByADragFromItsHandle) {
    root->AddBehaviour<TouchLog>().journal = &journal;
    events();
    auto& keys = scene.Service<KeyboardNavigation>();
    keys.Feed(NavigationKey::right);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "not focused yet";
    // Moves the focus to the slider; until then arrow keys must not change it.
    keys.Feed(NavigationKey::next);
    Frame();

    struct Case {
        NavigationKey key;
        SliderDirection direction;
        float from, expected;
    };
    using K = NavigationKey;
    using D = SliderDirection;
    // An arrow moves the value by 0.05 of the range, clamped at the ends, so 0.02 goes down to 0.
    // Right follows the screen and therefore lowers a right-to-left slider, whereas home and end
    // go to the minimum and maximum whatever the direction.
    const Case cases[] = {
        {K::right, D::leftToRight, 0.5f, 0.55f},  {K::left, D::leftToRight, 0.5f, 0.45f},
        {K::up, D::leftToRight, 0.5f, 0.55f},     {K::down, D::leftToRight, 0.02f, 0.0f},
        {K::right, D::rightToLeft, 0.5f, 0.45f},  {K::up, D::bottomToTop, 0.5f, 0.55f},
        {K::up, D::topToBottom, 0.5f, 0.45f},     {K::home, D::bottomToTop, 0.7f, 0.0f},
        {K::end, D::rightToLeft, 0.3f, 1.0f},
    };
    for (const Case& c : cases) {
        slider->direction = c.direction;
        slider->SetValue(c.from);
        journal.clear();
        keys.Feed(c.key);
        Frame();
        EXPECT_NEAR(slider->value(), c.expected, 1e-4f) << static_cast<int>(c.key) << " from " << c.from;
        // One key press plays a whole drag within a single frame, so handlers on the slider hear
        // it as they would a touch.
        EXPECT_EQ(journal, (std::vector<std::string>{"Slider.down", "Slider.beginDrag", "Slider.drag", "Slider.up",
                                                     "Slider.endDrag"}));
    }
    // At its end the slider stays put, and nobody hears a drag.
    slider->direction = SliderDirection::leftToRight;
    slider->SetValue(1.0f);
    journal.clear();
    keys.Feed(NavigationKey::right);
    keys.Feed(NavigationKey::end);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine::testing
