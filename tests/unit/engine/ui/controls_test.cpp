/*
 * Checks toggles and button tints through simulated touches, and the fields of UI behaviours
 * through their registered descriptions. The two helpers look a field up by name, work out its
 * address inside the behaviour and convert to or from a generic value, so the tests depend on the
 * registered names and not on the C++ members alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/book_view.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class ControlsTest : public ::testing::Test, public UiFixture {};

Value Read(Behaviour& b, const std::string& field) {
    const FieldDesc* f = b.Type().FindField(field);
    // A missing field gives a marker text, so the comparison fails with the name in view instead
    // of following a null pointer.
    if (f == nullptr) return Value("<no field " + field + ">");
    return f->type->read(f->address(RegistryAddress(b)));
}

// Returns an empty string on success and otherwise the reason. The read-only check is made here,
// before the field's own writer is reached.
std::string Write(Behaviour& b, const std::string& field, const Value& v) {
    const FieldDesc* f = b.Type().FindField(field);
    if (f == nullptr) return "no field";
    if (f->readOnly) return "read-only";
    std::string error = f->type->write(f->address(RegistryAddress(b)), v);
    // Runs after the value is stored, since the hook sees only the object and must find the new
    // value there; a failed write skips it.
    if (error.empty() && f->onWrite) f->onWrite(RegistryAddress(b));
    return error;
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckWhileOn) {
    GameObject& o = Panel("tog_DontShowAgain", nullptr, {500, 1000}, {100, 100});
    GameObject& check = Panel("Checkmark", &o, {50, 50}, {60, 60});
    Toggle& t = o.AddBehaviour<Toggle>();
    t.graphic = Ref<Graphic>(check.GetBehaviour<Image>()->handle());
    std::vector<bool> changes;
    t.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    // Sets the starting state without an event, so the list of changes begins empty while the
    // check mark is still hidden.
    t.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.GetBehaviour<Image>()->enabled());

    Tap({500, 1000});
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(check.GetBehaviour<Image>()->enabled());
    Tap({500, 1000});
    EXPECT_EQ(Write(t, "isOn", Value(true)), "");
    // Writing the value it already has raises no event, so two taps and two writes give three
    // changes.
    EXPECT_EQ(Write(t, "isOn", Value(true)), "");
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(ControlsTest, PressedButtonIsTintedUntilReleased) {
    GameObject& o = Panel("btn_Tint", nullptr, {500, 1000}, {100, 100});
    Button& b = o.AddBehaviour<Button>();
    const Image& img = *o.GetBehaviour<Image>();
    Down({500, 1000});
    EXPECT_EQ(img.displayedColor(), b.pressedColor);
    // The finger lifts outside the button; the tint goes all the same, as it follows the press and
    // not where the release lands.
    Up({100, 100});
    EXPECT_EQ(img.displayedColor(), b.normalColor);
}

TEST_F(ControlsTest, FieldsToolsReadAreRegisteredUnderTheirNames) {
    Button& button = Panel("btn", nullptr, {100, 100}, {10, 10}).AddBehaviour<Button>();
    Slider& slider = scene.CreateObject("slider", canvasObject).AddBehaviour<Slider>();
    Image& image = *Panel("img", nullptr, {100, 100}, {10, 10}).GetBehaviour<Image>();
    Text& text = scene.CreateObject("txt", canvasObject).AddBehaviour<Text>();
    Toggle& toggle = scene.CreateObject("tog", canvasObject).AddBehaviour<Toggle>();
    BookView& book = scene.CreateObject("book", canvasObject).AddBehaviour<BookView>();
    // Two papers without pictures are enough to give the book an index range of 0 to 2.
    book.SetPapers({{}, {}});

    EXPECT_EQ(Write(button, "interactable", Value(false)), "");
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(Write(slider, "maxValue", Value(2.0)), "");
    EXPECT_EQ(Write(slider, "minValue", Value(1.0)), "");
    // The value itself was never written; raising the minimum to 1 lifts it into the range.
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(Read(slider, "value").AsNumber(), 1.0);
    EXPECT_EQ(Read(slider, "maxValue").AsNumber(), 2.0);
    EXPECT_EQ(Read(toggle, "isOn").As<bool>(), false);

    EXPECT_TRUE(Read(image, "sprite").IsNone());
    image.sprite = Sprite::FromTexture(std::make_shared<Texture>(2, 2, TextureFormat::rgba32, "icon"));
    // A sprite reads as its name, and an empty one as none.
    EXPECT_EQ(Read(image, "sprite").As<std::string>(), "icon");
    // A name cannot be turned back into a sprite, so text is refused and only none is accepted,
    // which clears the field.
    EXPECT_NE(Write(image, "sprite", Value("other")), "");
    EXPECT_EQ(Write(image, "sprite", Value{}), "");
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_EQ(Write(image, "color", Value(Color{1, 0, 0, 0.5f})), "");
    EXPECT_EQ(image.color, (Color{1, 0, 0, 0.5f}));

    EXPECT_EQ(Write(text, "text", Value("42")), "");
    EXPECT_EQ(text.text, "42");
    EXPECT_TRUE(Read(text, "color").Is<Color>());
    EXPECT_EQ(Write(text, "alignment", Value("lowerRight")), "");
    // Enum fields are written by name. The point is a fraction of the rectangle with y pointing
    // up, so the lower right is (1, 0).
    EXPECT_EQ(text.alignmentPoint(), Vec2(1.0f, 0.0f));
    text.alignment = TextAnchor::middleCenter;
    EXPECT_EQ(text.alignmentPoint(), Vec2(0.5f, 0.5f));

    EXPECT_EQ(Read(book, "papers").AsNumber(), 2.0);
    EXPECT_EQ(Write(book, "papers", Value(5)), "read-only");
    EXPECT_EQ(Write(book, "paper", Value(7)), "");
    // A write past the end is clamped to the number of papers and is not an error.
    EXPECT_EQ(book.currentPaper(), 2);
    EXPECT_EQ(Read(book, "flipping").As<bool>(), false);
}

}  // namespace
}  // namespace engine::testing
