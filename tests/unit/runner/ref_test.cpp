/*
 * Feeds reference texts to `ParseRef` and checks both sides of its result: a head plus a list of
 * steps for text it takes, and an exact error message for text it refuses. Two tables supply the
 * rows, and each row runs as a test of its own. Accepted rows are compared by head, steps and
 * original text. Refused rows are compared by the whole message, so a reworded parser message
 * needs its row changed too. A plain test at the end covers `lastMember()`, which works on the
 * parsed steps.
 */
#include "runner/scenario/ref.h"

#include <gtest/gtest.h>

namespace runner {
namespace {

using HeadKind = RefHead::Kind;
using StepKind = RefStep::Kind;

// These four makers fill a RefStep in the order kind, name, index. The part a kind has no use for
// stays empty or 0, so that an expected step equals a parsed one.
RefStep Member(std::string name) { return {StepKind::member, std::move(name), 0}; }
RefStep Index(std::size_t i) { return {StepKind::index, "", i}; }
RefStep On(std::string type) { return {StepKind::behaviour, std::move(type), 0}; }
RefStep Below(std::string type) { return {StepKind::descendant, std::move(type), 0}; }

// The head is written as kind, name, index. The text is a view, so rows must be built from string
// literals or other storage that outlives the tests.
struct GoodRef {
    std::string_view text;
    RefHead head;
    std::vector<RefStep> steps;
};

class ParsesRef : public testing::TestWithParam<GoodRef> {};

TEST_P(ParsesRef, IntoHeadAndSteps) {
    const Result<Ref> ref = ParseRef(GetParam().text);
    // Stops here on a refused text, because the lines below read `value()`, which is there only
    // after success.
    ASSERT_TRUE(ref.ok()) << ref.error();
    EXPECT_EQ(ref.value().head, GetParam().head);
    EXPECT_EQ(ref.value().steps, GetParam().steps);
    EXPECT_EQ(ref.value().text, GetParam().text);
}

// An index straight after the leading type name belongs to the head and a later one is a step:
// `CreationObjects[0][3]` gives head index 0 and then Index(3). A type name without brackets has
// index 0. After `#` digits are still a name, so `#42` looks for an object called "42", and quotes
// let a name hold spaces, dots, slashes, brackets and escaped quotes. A settings key sits in the
// head, which leaves no steps.
INSTANTIATE_TEST_SUITE_P(
    Table, ParsesRef,
    testing::Values(
        GoodRef{"MainController", {HeadKind::behaviour, "MainController", 0}, {}},
        GoodRef{"Animator[12]", {HeadKind::behaviour, "Animator", 12}, {}},
        GoodRef{"UIController.mainCell.active",
                {HeadKind::behaviour, "UIController", 0},
                {Member("mainCell"), Member("active")}},
        GoodRef{"MainController.pageCell.parent.name",
                {HeadKind::behaviour, "MainController", 0},
                {Member("pageCell"), Member("parent"), Member("name")}},
        GoodRef{"Animator[1].flag.isWalk",
                {HeadKind::behaviour, "Animator", 1},
                {Member("flag"), Member("isWalk")}},
        GoodRef{"CreationObjects[0][3]", {HeadKind::behaviour, "CreationObjects", 0}, {Index(3)}},
        GoodRef{"#btn_Scan/Button.interactable",
                {HeadKind::object, "btn_Scan", 0},
                {On("Button"), Member("interactable")}},
        GoodRef{"#Canvas.child[2].name",
                {HeadKind::object, "Canvas", 0},
                {Member("child"), Index(2), Member("name")}},
        GoodRef{"#Plane_1//Renderer.materials[0].color",
                {HeadKind::object, "Plane_1", 0},
                {Below("Renderer"), Member("materials"), Index(0), Member("color")}},
        GoodRef{"#\"New Game Object\"", {HeadKind::object, "New Game Object", 0}, {}},
        GoodRef{"#\"a.b/c[d] \\\"e\\\"\".activeSelf",
                {HeadKind::object, "a.b/c[d] \"e\"", 0},
                {Member("activeSelf")}},
        GoodRef{"#42", {HeadKind::object, "42", 0}, {}},
        GoodRef{"MainController/AudioSource//ParticleSystem",
                {HeadKind::behaviour, "MainController", 0},
                {On("AudioSource"), Below("ParticleSystem")}},
        GoodRef{"settings.page1", {HeadKind::setting, "page1", 0}, {}},
        GoodRef{"settings.SkipPreview", {HeadKind::setting, "SkipPreview", 0}, {}},
        GoodRef{"time.frame", {HeadKind::frame, "", 0}, {}},
        GoodRef{"time.now", {HeadKind::now, "", 0}, {}}));

struct BadRef {
    std::string_view text;
    std::string_view message;
};

class RejectsRef : public testing::TestWithParam<BadRef> {};

TEST_P(RejectsRef, WithMessage) {
    const Result<Ref> ref = ParseRef(GetParam().text);
    ASSERT_FALSE(ref.ok());
    EXPECT_EQ(ref.error(), GetParam().message);
}

// `Foo///Bar` is read as `//` with no type name behind it, not as `/` followed by `//`. An index
// of twenty nines is beyond 64 bits and gets the same message as a non-number instead of wrapping
// round. For leftover text the message quotes all of the rest, as in '-baz'.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectsRef,
    testing::Values(
        BadRef{"", "missing reference"},
        BadRef{"#", "bad reference '#': '#' needs an object name"},
        BadRef{"#.x", "bad reference '#.x': '#' needs an object name"},
        BadRef{"#\"\"", "bad reference '#\"\"': '#' needs an object name"},
        BadRef{"#\"open", "bad reference '#\"open': unterminated string \"open"},
        BadRef{"3D", "bad reference '3D': a reference starts with a type name, '#name', 'settings.KEY', "
                     "'time.frame' or 'time.now'"},
        BadRef{"Foo..x", "bad reference 'Foo..x': '.' needs a member name"},
        BadRef{"Foo.", "bad reference 'Foo.': '.' needs a member name"},
        BadRef{"Foo/", "bad reference 'Foo/': '/' needs a type name"},
        BadRef{"Foo///Bar", "bad reference 'Foo///Bar': '//' needs a type name"},
        BadRef{"Foo[", "bad reference 'Foo[': '[' without ']'"},
        BadRef{"Foo[-1]", "bad reference 'Foo[-1]': index '-1' is not a non-negative integer"},
        BadRef{"Foo.list[x]", "bad reference 'Foo.list[x]': index 'x' is not a non-negative integer"},
        BadRef{"Foo[]", "bad reference 'Foo[]': index '' is not a non-negative integer"},
        BadRef{"Foo[99999999999999999999]",
               "bad reference 'Foo[99999999999999999999]': index '99999999999999999999' is not a non-negative integer"},
        BadRef{"Foo)", "bad reference 'Foo)': unexpected ')'"},
        BadRef{"Foo.bar-baz", "bad reference 'Foo.bar-baz': unexpected '-baz'"},
        BadRef{"settings", "bad reference 'settings': 'settings' needs '.KEY'"},
        BadRef{"settings.", "bad reference 'settings.': 'settings' needs '.KEY'"},
        BadRef{"settings.page1.x", "bad reference 'settings.page1.x': 'settings.page1' takes no further steps"},
        BadRef{"time", "bad reference 'time': 'time' needs '.frame' or '.now'"},
        BadRef{"time.later", "bad reference 'time.later': unknown time member 'later' (time.frame or time.now)"},
        BadRef{"time.now[0]", "bad reference 'time.now[0]': 'time.now' takes no further steps"}));

// The result is a pointer, null when the last step is an index or a type, and also when there are
// no steps at all, as with `settings.x`.
TEST(Ref, LastMemberIsTheFinalMemberStepOnly) {
    EXPECT_EQ(*ParseRef("MainController.PageSetting").value().lastMember(), "PageSetting");
    EXPECT_EQ(ParseRef("Foo.list[0]").value().lastMember(), nullptr);
    EXPECT_EQ(ParseRef("#a/Button").value().lastMember(), nullptr);
    EXPECT_EQ(ParseRef("settings.x").value().lastMember(), nullptr);
}

}  // namespace
}  // namespace runner
