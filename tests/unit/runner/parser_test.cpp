/*
 * Tests the script parser at two levels: one line into at most one command, and a whole source
 * into a list of numbered commands. Tables of good lines give the expected command body and the
 * text kept with it; tables of bad lines give the exact message, without a file or line prefix,
 * which only the whole-script parser adds. Much of the coverage concerns the # sign, which may
 * begin a reference, a comment or plain text inside quotes, depending on where it stands. Two
 * small helpers build the expected references and conditions.
 */
#include "runner/scenario/parser.h"

#include <gtest/gtest.h>

namespace runner {
namespace {

// The result is unwrapped without a check, so the text must be a well-formed reference. Expected
// references thus come from the reference parser itself; these tables check where a line is cut
// and which command it builds, not the inner parts of a reference.
Ref R(std::string_view text) { return ParseRef(text).value(); }

// The text is given separately because a condition keeps its own wording as written, including
// repeated spaces, and that wording takes part in the comparison of bodies. The operand may be a
// literal value or a reference, for conditions that compare two references.
Condition Cond(std::string_view subject, CompareOp op, Operand expected, std::string_view text) {
    return Condition{R(subject), op, std::move(expected), std::string(text)};
}

struct GoodLine {
    std::string_view line;
    // One variant over the command types, so each row can name the concrete command it expects.
    CommandBody body;
    std::string_view text;  // the command as written, without its comment
};

class ParsesLine : public testing::TestWithParam<GoodLine> {};

TEST_P(ParsesLine, IntoItsCommand) {
    // The 9 is an arbitrary line number; the parser does not work it out but must hand it back
    // unchanged in the command.
    const Result<std::optional<Command>> parsed = ParseLine(GetParam().line, 9);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // Success alone does not mean there is a command, because a blank line also parses well. The
    // optional must be checked before it is dereferenced below.
    ASSERT_TRUE(parsed.value());
    const Command& command = *parsed.value();
    EXPECT_EQ(command.line, 9);
    EXPECT_EQ(command.text, GetParam().text);
    // Equality needs the same command type as well as equal fields. The bodies themselves are not
    // printed, so the source line is added to identify the failing row.
    EXPECT_TRUE(command.body == GetParam().body) << GetParam().line;
}

// Leading and trailing blanks and comments are left out of the kept text, but blanks between words
// stay as written: the tabbed dt row keeps its inner tab. Settings take negative integers. The
// rows with 1e-6 and 10 are the two inclusive limits of the frame time, the same as for the
// command-line option.
INSTANTIATE_TEST_SUITE_P(
    Setup, ParsesLine,
    testing::Values(GoodLine{"settings SkipPreview 1", SettingsCommand{"SkipPreview", 1}, "settings SkipPreview 1"},
                    GoodLine{"  settings page1 -3   # negative is fine", SettingsCommand{"page1", -3},
                             "settings page1 -3"},
                    GoodLine{"tracker manual", TrackerCommand{TrackerAction::manual}, "tracker manual"},
                    GoodLine{"tracker start", TrackerCommand{TrackerAction::start}, "tracker start"},
                    GoodLine{"dt 0.02", DtCommand{0.02}, "dt 0.02"},
                    GoodLine{"\tdt\t1e-2\t", DtCommand{0.01}, "dt\t1e-2"},
                    GoodLine{"dt 1e-6", DtCommand{1e-6}, "dt 1e-6"},
                    GoodLine{"dt 10", DtCommand{10.0}, "dt 10"}));

// Without a within clause, until gets a limit of 30 seconds. The condition's text ends before
// within, while the command's text includes it: time.now >= 1.5 is kept by the one and the whole
// line up to the comment by the other. Zero is allowed for frames, seconds and the limit. After
// the last argument a # starts a comment even with no space behind it, and the unmatched quote in
// that comment causes no error. In the last row a # in reference position begins a name.
INSTANTIATE_TEST_SUITE_P(
    Frames, ParsesLine,
    testing::Values(GoodLine{"frames 10", FramesCommand{10}, "frames 10"},
                    GoodLine{"frames 0 # nothing", FramesCommand{0}, "frames 0"},
                    GoodLine{"frames 3 #x \"odd", FramesCommand{3}, "frames 3"},
                    GoodLine{"seconds 2.5", SecondsCommand{2.5}, "seconds 2.5"},
                    GoodLine{"seconds 0", SecondsCommand{0.0}, "seconds 0"},
                    GoodLine{"until MainController.page == airport",
                             UntilCommand{Cond("MainController.page", CompareOp::equal, Value(EnumName{"airport"}),
                                               "MainController.page == airport"),
                                          30.0},
                             "until MainController.page == airport"},
                    GoodLine{"until time.now >= 1.5 within 2 # waits",
                             UntilCommand{Cond("time.now", CompareOp::greaterEqual, Value(1.5), "time.now >= 1.5"), 2.0},
                             "until time.now >= 1.5 within 2"},
                    GoodLine{"until #Slider/Slider.value ~= $ChangeStatusSlider.threshold within 0",
                             UntilCommand{Cond("#Slider/Slider.value", CompareOp::near, R("ChangeStatusSlider.threshold"),
                                               "#Slider/Slider.value ~= $ChangeStatusSlider.threshold"),
                                          0.0},
                             "until #Slider/Slider.value ~= $ChangeStatusSlider.threshold within 0"}));

// In click #a #b the first # begins the reference; the command is then complete, so the second
// starts a comment and the text kept is click #a. Quotes around a target name are removed from the
// name but stay in the text. A gesture fills the parts it does not use with neutral values, so a
// tap has zero movement and a scale of 1, and a pinch of 1.25 has zero movement. A drag takes its
// slider value as a number or a reference, and camera show none is stored as page 0.
INSTANTIATE_TEST_SUITE_P(
    Input, ParsesLine,
    testing::Values(GoodLine{"click #btn_Scan", PointerCommand{PointerAction::click, R("#btn_Scan")}, "click #btn_Scan"},
                    GoodLine{"click #btn_Scan # the big one", PointerCommand{PointerAction::click, R("#btn_Scan")},
                             "click #btn_Scan"},
                    GoodLine{"click #a #b", PointerCommand{PointerAction::click, R("#a")}, "click #a"},
                    GoodLine{"down #\"Status Slider\"//Slider",
                             PointerCommand{PointerAction::down, R("#\"Status Slider\"//Slider")},
                             "down #\"Status Slider\"//Slider"},
                    GoodLine{"up UIController.scanBtn", PointerCommand{PointerAction::up, R("UIController.scanBtn")},
                             "up UIController.scanBtn"},
                    GoodLine{"drag #StatusSlider/Slider 0.75", DragCommand{R("#StatusSlider/Slider"), Value(0.75)},
                             "drag #StatusSlider/Slider 0.75"},
                    GoodLine{"drag Slider $Slider.maxValue", DragCommand{R("Slider"), R("Slider.maxValue")},
                             "drag Slider $Slider.maxValue"},
                    GoodLine{"target brochure_c 3", TargetCommand{"brochure_c", 3}, "target brochure_c 3"},
                    GoodLine{"target \"odd name\" -1", TargetCommand{"odd name", -1}, "target \"odd name\" -1"},
                    GoodLine{"target brochure_g 17", TargetCommand{"brochure_g", 17}, "target brochure_g 17"},
                    GoodLine{"gesture tap", GestureCommand{GestureKind::tap, glm::vec2(0.0f), 1.0f}, "gesture tap"},
                    GoodLine{"gesture drag -20 5.5", GestureCommand{GestureKind::drag, glm::vec2(-20.0f, 5.5f), 1.0f},
                             "gesture drag -20 5.5"},
                    GoodLine{"gesture pinch 1.25", GestureCommand{GestureKind::pinch, glm::vec2(0.0f), 1.25f},
                             "gesture pinch 1.25"},
                    GoodLine{"key Tab", KeyCommand{engine::NavigationKey::next}, "key Tab"},
                    GoodLine{"key Shift+Tab", KeyCommand{engine::NavigationKey::previous}, "key Shift+Tab"},
                    GoodLine{"key Space", KeyCommand{engine::NavigationKey::press}, "key Space"},
                    GoodLine{"key Escape", KeyCommand{engine::NavigationKey::cancel}, "key Escape"},
                    GoodLine{"camera show 3", CameraCommand{3}, "camera show 3"},
                    GoodLine{"camera show none # away", CameraCommand{0}, "camera show none"}));

// A quoted # belongs to the string, while the one after the closing quote starts a comment. A
// vector is a single operand although it contains spaces. The row with repeated spaces shows that
// they survive in both the condition's text and the command's text; only the end is trimmed. A
// dollar sign before a quoted object name makes the value a reference. A lone # after log is an
// empty comment, so it is not an unexpected argument. Quotes around a screenshot name allow spaces
// in it.
INSTANTIATE_TEST_SUITE_P(
    Registry, ParsesLine,
    testing::Values(GoodLine{"call MainController.PageSetting", CallCommand{R("MainController.PageSetting")},
                             "call MainController.PageSetting"},
                    GoodLine{"set MainController.page park", SetCommand{R("MainController.page"), Value(EnumName{"park"})},
                             "set MainController.page park"},
                    GoodLine{"set #Image/Image.color [1, 0, 0, 0.5]",
                             SetCommand{R("#Image/Image.color"), Value(ValueList{1.0, 0.0, 0.0, 0.5})},
                             "set #Image/Image.color [1, 0, 0, 0.5]"},
                    GoodLine{"set #Text/Text.text \"# not a comment\" # a comment",
                             SetCommand{R("#Text/Text.text"), Value("# not a comment")},
                             "set #Text/Text.text \"# not a comment\""},
                    GoodLine{"set A.target $#\"New Game Object\"", SetCommand{R("A.target"), R("#\"New Game Object\"")},
                             "set A.target $#\"New Game Object\""},
                    GoodLine{"get settings.page1", GetCommand{R("settings.page1")}, "get settings.page1"},
                    GoodLine{"get #Root.child[0].name", GetCommand{R("#Root.child[0].name")},
                             "get #Root.child[0].name"},
                    GoodLine{"expect UIController.scanBtn.activeSelf == true",
                             ExpectCommand{Cond("UIController.scanBtn.activeSelf", CompareOp::equal, Value(true),
                                                "UIController.scanBtn.activeSelf == true")},
                             "expect UIController.scanBtn.activeSelf == true"},
                    GoodLine{"expect   MainController.effectCell   !=   none   # gone",
                             ExpectCommand{Cond("MainController.effectCell", CompareOp::notEqual, Value(),
                                                "MainController.effectCell   !=   none")},
                             "expect   MainController.effectCell   !=   none"},
                    GoodLine{"expect #Cube.localScale ~= [0.5, 0.5, 0.5]",
                             ExpectCommand{Cond("#Cube.localScale", CompareOp::near, Value(ValueList{0.5, 0.5, 0.5}),
                                                "#Cube.localScale ~= [0.5, 0.5, 0.5]")},
                             "expect #Cube.localScale ~= [0.5, 0.5, 0.5]"},
                    GoodLine{"log", LogCommand{}, "log"}, GoodLine{"log #", LogCommand{}, "log"},
                    GoodLine{"screenshot shot.png", ScreenshotCommand{"shot.png"}, "screenshot shot.png"},
                    GoodLine{"screenshot \"my shot.png\"", ScreenshotCommand{"my shot.png"},
                             "screenshot \"my shot.png\""}));

TEST(ParseLine, BlankAndCommentLinesHoldNoCommand) {
    // These lines succeed with an empty optional, which differs from an error. The last entry
    // shows that quotes are not examined once a comment has begun, so an unmatched one does no
    // harm.
    for (const std::string_view line : {"", "   ", "\t", "# a comment", "   #indented", "#", "# \"unbalanced"}) {
        const Result<std::optional<Command>> parsed = ParseLine(line, 1);
        ASSERT_TRUE(parsed.ok()) << line << ": " << parsed.error();
        EXPECT_FALSE(parsed.value()) << line;
    }
}

// The message is the complete expected error. It names no line number, since a single line is
// parsed without its file.
struct BadLine {
    std::string_view line;
    std::string_view message;
};

class RejectsLine : public testing::TestWithParam<BadLine> {};

TEST_P(RejectsLine, WithMessage) {
    const Result<std::optional<Command>> parsed = ParseLine(GetParam().line, 1);
    // The error may be read only from a failed result, so a line that parses by mistake stops the
    // test here.
    ASSERT_FALSE(parsed.ok()) << GetParam().line;
    EXPECT_EQ(parsed.error(), GetParam().message);
}

// Command names are case-sensitive. A missing argument gives the bare message, while a wrong one
// adds the word that was found; frames # later counts as missing because the comment is removed.
// Words left over after a complete command are errors, for log too, which takes no arguments. An
// integer setting does not accept 1.0. The frame time is refused just above its limit, at
// 10.000001, and also for the tiny 1e-46 and the huge 1e8. Negative seconds are refused, although
// zero is valid.
INSTANTIATE_TEST_SUITE_P(
    Commands, RejectsLine,
    testing::Values(
        BadLine{"frobnicate", "unknown command 'frobnicate'"}, BadLine{"Frames 3", "unknown command 'Frames'"},
        BadLine{"frames", "'frames' needs a frame count"},
        BadLine{"frames # later", "'frames' needs a frame count"},
        BadLine{"frames -1", "'frames' needs a frame count, got '-1'"},
        BadLine{"frames 2.5", "'frames' needs a frame count, got '2.5'"},
        BadLine{"frames ten", "'frames' needs a frame count, got 'ten'"},
        BadLine{"frames 1 2", "unexpected '2' after the arguments of 'frames'"},
        BadLine{"log now", "unexpected 'now' after the arguments of 'log'"},
        BadLine{"settings", "'settings' needs a key and an integer value"},
        BadLine{"settings SkipPreview", "'settings' needs an integer value"},
        BadLine{"settings SkipPreview yes", "'settings' needs an integer value, got 'yes'"},
        BadLine{"settings SkipPreview 1.0", "'settings' needs an integer value, got '1.0'"},
        BadLine{"settings a-b 1", "settings key 'a-b' may hold only letters, digits and '_'"},
        BadLine{"tracker", "'tracker' needs 'manual' or 'start'"},
        BadLine{"tracker stop", "'tracker' needs 'manual' or 'start', got 'stop'"},
        BadLine{"dt", "'dt' needs a frame time from 0.000001 to 10 seconds"},
        BadLine{"dt 0", "'dt' needs a frame time from 0.000001 to 10 seconds, got '0'"},
        BadLine{"dt -0.1", "'dt' needs a frame time from 0.000001 to 10 seconds, got '-0.1'"},
        BadLine{"dt 1e-46", "'dt' needs a frame time from 0.000001 to 10 seconds, got '1e-46'"},
        BadLine{"dt 1e8", "'dt' needs a frame time from 0.000001 to 10 seconds, got '1e8'"},
        BadLine{"dt 10.000001", "'dt' needs a frame time from 0.000001 to 10 seconds, got '10.000001'"},
        BadLine{"seconds -1", "'seconds' needs a number of seconds, got '-1'"},
        BadLine{"seconds soon", "'seconds' needs a number of seconds, got 'soon'"}));

// The parts are read from left to right, and the first one missing or wrong decides the message:
// reference, operator, value, then the optional limit. An operator is taken as a whole word, so
// === is reported complete instead of being read as == with a rest. After the operator a #
// followed by a space begins a comment, which leaves the value missing. Errors from the reference
// and literal parsers come through unchanged, as with Foo..x and the open vector. After the
// condition until allows only within, whereas expect allows nothing.
INSTANTIATE_TEST_SUITE_P(
    Conditions, RejectsLine,
    testing::Values(
        BadLine{"until", "'until' needs a reference"},
        BadLine{"until MainController.page", "'until' needs an operator (== != < <= > >= ~=)"},
        BadLine{"until MainController.page = park", "'until' needs an operator (== != < <= > >= ~=), got '='"},
        BadLine{"until MainController.page ==", "'until' needs a value"},
        BadLine{"until MainController.page == # park", "'until' needs a value"},
        BadLine{"until MainController.page == park within", "'until' needs a number of seconds after 'within'"},
        BadLine{"until MainController.page == park within -2",
                "'until' needs a number of seconds after 'within', got '-2'"},
        BadLine{"until MainController.page == park after 2",
                "unexpected 'after' after the condition of 'until' (only 'within S' may follow)"},
        BadLine{"until MainController.page == park within 2 3", "unexpected '3' after the arguments of 'until'"},
        BadLine{"expect", "'expect' needs a reference"},
        BadLine{"expect Foo..x == 1", "bad reference 'Foo..x': '.' needs a member name"},
        BadLine{"expect Foo.x === 1", "'expect' needs an operator (== != < <= > >= ~=), got '==='"},
        BadLine{"expect Foo.x == [1, 2", "vector '[1, 2' lacks its closing ']'"},
        BadLine{"expect Foo.x == \"open", "unterminated string \"open"},
        BadLine{"expect Foo.x == @", "'@' is not a value"},
        BadLine{"expect Foo.x == 1 2", "unexpected '2' after the arguments of 'expect'"}));

// A # alone or before a space is a comment, but #\" already begins a quoted name and so gives an
// unterminated string. Inside a word it is no comment either, as #Root.name#x shows. A target's
// status must fit a 32-bit int: 2147483648 is one too many. An operation or field must end in a
// member name, so a bare type or an index such as list[0] is refused. A settings key can be read
// with get but not changed with set. A wrong camera page is quoted together with show, a wrong
// action by itself.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RejectsLine,
    testing::Values(
        BadLine{"click", "'click' needs a reference"}, BadLine{"click # nothing", "'click' needs a reference"},
        BadLine{"down #", "'down' needs a reference"},
        BadLine{"up #\"", "unterminated string \""},
        BadLine{"click 3", "bad reference '3': a reference starts with a type name, '#name', 'settings.KEY', "
                           "'time.frame' or 'time.now'"},
        BadLine{"click #a b", "unexpected 'b' after the arguments of 'click'"},
        BadLine{"drag #Slider", "'drag' needs a value"},
        BadLine{"drag #Slider/Slider high", "'drag' needs a slider value (a number or $REF)"},
        BadLine{"target", "'target' needs a target name"},
        BadLine{"target brochure_c", "'target' needs a status (an integer)"},
        BadLine{"target brochure_c tracked", "'target' needs a status (an integer), got 'tracked'"},
        BadLine{"target brochure_c 2147483648", "'target' needs a status (an integer), got '2147483648'"},
        BadLine{"target \"\" 2", "'target' needs a target name, got '\"\"'"},
        BadLine{"gesture", "'gesture' needs 'tap', 'drag DX DY' or 'pinch F'"},
        BadLine{"camera", "'camera' needs 'show N' (a page from 1 to 3) or 'show none'"},
        BadLine{"camera hide 1", "'camera' needs 'show N' (a page from 1 to 3) or 'show none', got 'hide'"},
        BadLine{"camera show 4", "'camera' needs 'show N' (a page from 1 to 3) or 'show none', got 'show 4'"},
        BadLine{"camera show 1 2", "unexpected '2' after the arguments of 'camera'"},
        BadLine{"gesture swipe", "'gesture' needs 'tap', 'drag DX DY' or 'pinch F', got 'swipe'"},
        BadLine{"key tab", "'key' needs 'Tab', 'Shift+Tab', 'Enter', 'Space', 'Escape', 'Up', 'Down', 'Left', 'Right', "
                            "'Home' or 'End', got 'tab'"},
        BadLine{"gesture drag 10", "'gesture' needs DX and DY after 'drag'"},
        BadLine{"gesture drag x 1", "'gesture' needs DX and DY after 'drag', got 'x'"},
        BadLine{"gesture pinch", "'gesture' needs a positive scale factor after 'pinch'"},
        BadLine{"gesture pinch 0", "'gesture' needs a positive scale factor after 'pinch', got '0'"},
        BadLine{"gesture tap 1", "unexpected '1' after the arguments of 'gesture'"},
        BadLine{"call MainController", "'call' needs a reference ending in an operation name, got 'MainController'"},
        BadLine{"call Foo.list[0]", "'call' needs a reference ending in an operation name, got 'Foo.list[0]'"},
        BadLine{"set MainController page", "'set' needs a reference ending in a field name, got 'MainController'"},
        BadLine{"set settings.page1 2", "'set' needs a reference ending in a field name, got 'settings.page1'"},
        BadLine{"set MainController.page", "'set' needs a value"},
        BadLine{"get", "'get' needs a reference"},
        BadLine{"get #Root.name#x", "bad reference '#Root.name#x': unexpected '#x'"},
        BadLine{"get time.tomorrow", "bad reference 'time.tomorrow': unknown time member 'tomorrow' (time.frame or "
                                     "time.now)"},
        BadLine{"screenshot", "'screenshot' needs a file name"},
        BadLine{"screenshot a.png b.png", "unexpected 'b.png' after the arguments of 'screenshot'"}));

TEST(ParseScript, NumbersLinesAndSkipsBlankOnes) {
    const Result<std::vector<Command>> script =
        ParseScript("\xEF\xBB\xBF# start\r\nsettings basicExp 1\r\n\r\nframes 2 # two\n  \nlog", "s.scn");
    ASSERT_TRUE(script.ok()) << script.error();
    const std::vector<Command>& commands = script.value();
    // The count must be right before the elements are indexed below.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 2);
    // The expected command is wrapped in the variant type so that both sides of the comparison
    // have the same type.
    EXPECT_TRUE(commands[0].body == CommandBody(SettingsCommand{"basicExp", 1}));
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[1].text, "frames 2");
    EXPECT_EQ(commands[2].line, 6);
    EXPECT_TRUE(std::holds_alternative<LogCommand>(commands[2].body));
}

// An empty source is valid and gives an empty list, not an error.
TEST(ParseScript, EmptySourceHasNoCommands) {
    const Result<std::vector<Command>> script = ParseScript("", "empty.scn");
    ASSERT_TRUE(script.ok());
    EXPECT_TRUE(script.value().empty());
}

TEST(ParseScript, ReportsTheFirstBadLineWithFileAndLine) {
    const Result<std::vector<Command>> script =
        ParseScript("frames 1\n\n# fine so far\nfrobnicate now\nframes\n", "tests/scenarios/x.scn");
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error(), "tests/scenarios/x.scn:4: unknown command 'frobnicate'");
}

}  // namespace
}  // namespace runner
