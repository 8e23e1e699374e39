/*
 * Runs short scenario scripts and checks the status, the stopping line, the reason and the printed
 * output of the commands. Status 0 means the script ran through, 1 that an `expect` failed, and 2
 * that a command stopped the run. Within one test all `Run` and `Get` calls share one app, so
 * scene changes, the frame count and a pressed finger carry over from script to script, and the
 * order of the calls matters. Line numbers start again at 1 with each script. The last test builds
 * separate apps to compare their output.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/scene.h"
#include "tests/unit/runner/script_fixture.h"
#include "tests/unit/runner/test_scene.h"

namespace runner::testing {
namespace {

using Commands = ScriptTest;

// Fails the test unless the run stopped at `line` for `reason`.
void ExpectStop(const ScriptRun& run, int line, std::string_view reason) {
    // A failed check here does not end the test, and the run's output is shown because it may hold
    // the failed expectations that led up to it.
    EXPECT_EQ(run.outcome.status, 2) << run.output;
    EXPECT_EQ(run.outcome.line, line);
    EXPECT_EQ(run.outcome.reason, reason);
}

// Order matters in this script. `Holder[1]` is ChildB's holder when its number, 20, is copied into
// the record. Then ChildA is switched on, its holder comes first in the depth-first order, and the
// next `Holder[1]` is ChildA's, which is why `#ChildA/Holder.enabled` is the one that reads false.
TEST_F(Commands, SetWritesFieldsAndBuiltInsConvertingConstants) {
    const ScriptRun run = Run(
        "set Holder.number 7\n"
        "set Holder.ratio 2\n"
        "set Holder.page airport\n"
        "set Holder.offset [0.5, 0, -1]\n"
        "set Holder.tint [0, 1, 0]\n"
        "set Holder.label \"two words\"\n"
        "set Holder.cell $#ChildA\n"
        "set Holder.record.count $Holder[1].number\n"
        "set #ChildA.activeSelf true\n"
        "set Holder[1].enabled false\n"
        "set #Other.localPosition [0, 0, 5]\n"
        "set #Other.layer \"Water\"\n");
    ASSERT_EQ(run.outcome.status, 0) << run.outcome.reason;
    // Some values are read back by another route than they were written, to show that the scene
    // itself changed: `activeSelf` through `active`, and `localPosition` through `position`, which
    // is equal because Other has no parent. The three-number tint reads back with an alpha of 1.
    for (const auto& [ref, json] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"Holder.number", "7"},
             {"Holder.ratio", "2"},
             {"Holder.page", "\"airport\""},
             {"Holder.offset", "[0.5, 0, -1]"},
             {"Holder.tint", "[0, 1, 0, 1]"},
             {"Holder.label", "\"two words\""},
             {"Holder.cell.name", "\"ChildA\""},
             {"Holder.record.count", "20"},
             {"#ChildA.active", "true"},
             {"#ChildA/Holder.enabled", "false"},
             {"#Other.position", "[0, 0, 5]"},
             {"#Other.layer", "\"Water\""}}) {
        EXPECT_EQ(Get(ref), json) << ref;
    }
    // Writing `none` empties a handle, which then reads as null.
    EXPECT_EQ(Run("set Holder.cell none").outcome.status, 0);
    EXPECT_EQ(Get("Holder.cell"), "null");
}

TEST_F(Commands, SetRefusesWhatCannotBeWritten) {
    struct Case {
        std::string_view script;
        std::string_view reason;
    };
    // Values are not converted between numbers and booleans in either direction: `true` is refused
    // for an integer and 1 for a flag. A handle field checks the type it is given, so a Counter
    // does not fit where a Holder is expected.
    const Case cases[] = {
        {"set Holder.calls 3", "'Holder.calls' cannot be set: field 'calls' is read-only"},
        {"set Holder.doubled 3", "'Holder.doubled' cannot be set: field 'doubled' is read-only"},
        {"set #Root.childCount 3", "'#Root.childCount' cannot be set: it is read-only"},
        {"set Holder.number true", "'Holder.number' cannot be set: expected an integer, got true"},
        {"set Holder.page beach", "'Holder.page' cannot be set: expected a TestPage (none, airport, park), got \"beach\""},
        {"set Holder.offset [1, 2]", "'Holder.offset': a Vector3 takes [x, y, z], got 2 numbers"},
        {"set Holder.other $#ChildB", "'Holder.other' cannot be set: expected a behaviour, got 'ChildB'"},
        {"set Holder.other $Counter", "'Holder.other' cannot be set: expected a Holder, got a Counter"},
        {"set Holder.record $Holder.numbers", "'Holder.numbers': a List cannot be written as a whole"},
        {"set #Root.activeSelf 1", "'#Root.activeSelf' cannot be set: expected true or false, got 1"},
        {"set #Root.layer \"Lava\"", "'#Root.layer' cannot be set: expected a layer's name or number, got \"Lava\""},
        {"set Holder.nothing 1", "'Holder.nothing': Holder on 'Root' has no member 'nothing' (its fields: number, ratio, "
                                 "flag, label, page, offset, tint, cell, other, numbers, cells, record, calls, doubled)"},
    };
    for (const Case& c : cases) ExpectStop(Run(c.script), 1, c.reason);
}

// The first two calls go to Root's holder and the faulting one to ChildB's, so the count of 2 is
// not touched by the fault.
TEST_F(Commands, CallInvokesOperationsAndLogsTheirFaults) {
    const ScriptRun run = Run(
        "call Holder.Poke\n"
        "call Holder.Poke\n"
        "call Holder[1].Fault\n"
        "expect Holder.calls == 2\n");
    EXPECT_EQ(run.outcome.status, 0) << run.outcome.reason;
    // `call` prints nothing, not even for an operation that faults; the fault shows up only in the
    // scene's log.
    EXPECT_EQ(run.output, "");
    // The fault is the scene's: logged against the behaviour, and the script goes on.
    bool logged = false;
    for (const std::string& line : app().scene().log().lines()) logged |= line.find("Fault") != std::string::npos;
    EXPECT_TRUE(logged);

    // `call` has no way to hand over an argument, so an operation that takes one is refused by
    // name. The receiver must be a behaviour, and an empty handle on the way to it stops the run.
    ExpectStop(Run("call Holder.Take"), 1, "'Holder.Take': operation 'Take' takes a int, which 'call' cannot pass");
    ExpectStop(Run("call Holder.Missing"), 1, "'Holder.Missing': Holder on 'Root' has no operation 'Missing'");
    ExpectStop(Run("call #Root.Poke"), 1, "'#Root.Poke': object 'Root' has no operations; they belong to behaviours");
    ExpectStop(Run("call Holder[1].other.Poke"), 1, "'Holder[1].other.Poke': 'Holder[1].other' is none (an empty handle)");
}

TEST_F(Commands, UntilWaitsForAReferenceThatNamesNothingYet) {
    // While the object is missing, the condition counts as not yet true instead of stopping the
    // run. Spawner creates Late in the update of frame 5, so the wait ends there and `get` prints
    // 5.
    ScriptRun run = Run("until #Late.active == true within 1\nget time.frame\n");
    EXPECT_EQ(run.outcome.status, 0) << run.outcome.reason;
    EXPECT_EQ(run.output, "{\"line\": 2, \"ref\": \"time.frame\", \"value\": 5}\n");
    // A condition that already holds runs no frame.
    run = Run("until time.frame == 5\nexpect time.frame == 5\n");
    EXPECT_EQ(run.outcome.status, 0);
    // Past the deadline the last reason is given.
    ExpectStop(Run("until #Never.active == true within 0.05"), 1,
               "'#Never.active == true' did not hold within 0.05 s: '#Never.active': no object named 'Never' in the scene");
    // The failed wait ran three frames on from frame 5 before its 0.05 s were used up, which gives
    // 8. Reading the value runs no frame.
    EXPECT_EQ(Get("time.frame"), "8");
}

TEST_F(Commands, FramesSecondsAndDtCountFrameTime) {
    // One second at 0.1 s a frame takes 10 frames, and 1.4 s at 0.7 s takes 2 more, so the count
    // goes from 10 to 12. A new `dt` holds from its line on. Asking for 0 frames or 0 seconds runs
    // none, so the last value is 12 again.
    const ScriptRun run = Run(
        "dt 0.1\n"
        "seconds 1\n"
        "get time.frame\n"
        "dt 0.7\n"
        "seconds 1.4\n"
        "get time.frame\n"
        "frames 0\n"
        "seconds 0\n"
        "get time.frame\n");
    EXPECT_EQ(run.outcome.status, 0) << run.outcome.reason;
    // Single-precision frame times that fall just short of the target still count.
    EXPECT_EQ(run.output,
              "{\"line\": 3, \"ref\": \"time.frame\", \"value\": 10}\n"
              "{\"line\": 6, \"ref\": \"time.frame\", \"value\": 12}\n"
              "{\"line\": 9, \"ref\": \"time.frame\", \"value\": 12}\n");
}

TEST_F(Commands, SettingsAndManualTrackerOnlyBeforeTheFirstFrame) {
    // 3000000000 is above 2147483647, the largest signed 32-bit value. The refusal runs no frame,
    // so the next script can still change settings.
    ExpectStop(Run("settings big 3000000000"), 1, "settings value 3000000000 does not fit the store's 32-bit integers");
    EXPECT_EQ(Run("settings runnerKey 4\ntracker manual\nexpect settings.runnerKey == 4").outcome.status, 0);
    // The store writes through to the data folder.
    std::ifstream store(dataDir() / "settings.txt");
    // Reads the whole file, so the comparison also shows that the refused key `big` was not
    // stored.
    std::string text((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "runnerKey=4\n");
    ExpectStop(Run("frames 1\nsettings runnerKey 5"), 2, "'settings' works only before the first frame");
    ExpectStop(Run("tracker manual"), 1, "'tracker manual' works only before the first frame");
}

TEST_F(Commands, SettingsRunBeforeTheSceneIsBuilt) {
    // Nothing is built while only settings have run, so the app's start-up reads them.
    Run("settings runnerKey 1");
    EXPECT_EQ(app().scene().FindObject("Root"), nullptr);
    // A plain `get` is enough to have the scene built, even though it runs no frame.
    Run("get time.frame");
    EXPECT_NE(app().scene().FindObject("Root"), nullptr);
}

TEST_F(Commands, ExpectPrintsFailuresAndTheRunGoesOnToStatusOne) {
    const ScriptRun run = Run(
        "expect Holder.number == 4\n"
        "expect Holder.ratio ~= 0.10001\n"
        "expect Holder.offset ~= [1, 2, 3.1]\n"
        "expect Holder.page == park\n"
        "expect Holder.cell == $#ChildB\n"
        "expect Holder.cell != $Holder[1]\n"
        "expect Holder[1].other == none\n"
        "get Holder.number\n");
    EXPECT_EQ(run.outcome.status, 1);
    EXPECT_EQ(run.output,
              "{\"line\": 1, \"expect\": \"Holder.number == 4\", \"actual\": 3}\n"
              "{\"line\": 3, \"expect\": \"Holder.offset ~= [1, 2, 3.1]\", \"actual\": [1, 2, 3]}\n"
              "{\"line\": 8, \"ref\": \"Holder.number\", \"value\": 3}\n");
    // An ordering comparison on a string is an error that stops the run with status 2, not an
    // expectation that fails.
    ExpectStop(Run("expect Holder.label < 3"), 1, "'Holder.label < 3': '<' compares numbers, not a string");
}

TEST_F(Commands, LogPrintsEachLineOnce) {
    const ScriptRun run = Run(
        "call Holder[1].Fault\n"
        "log\n"
        "log\n");
    EXPECT_EQ(run.outcome.status, 0);
    const std::vector<std::string>& lines = app().scene().log().lines();
    // With an empty log both sides of the last comparison would be empty and the test would pass
    // without checking anything.
    ASSERT_FALSE(lines.empty());
    std::string expected;
    // Each logged line is expected exactly once, so the second `log` must add nothing. The text is
    // joined without JSON escaping, which holds as long as the lines have no characters that need
    // it.
    for (const std::string& line : lines) expected += "{\"log\": \"" + line + "\"}\n";
    EXPECT_EQ(run.output, expected);
}

TEST_F(Commands, ScreenshotThatCannotBeWrittenFailsClearly) {
    const ScriptRun run = Run("screenshot no-such-folder/shot.png");
    EXPECT_EQ(run.outcome.status, 2);
    EXPECT_EQ(run.outcome.line, 1);
    // Only the start of the reason is compared, as what follows the colon is not fixed here.
    EXPECT_TRUE(run.outcome.reason.starts_with("cannot write screenshot 'no-such-folder/shot.png': "))
        << run.outcome.reason;
}

TEST_F(Commands, TrackerStartsAfterTheFirstFrame) {
    // Reported after frame 1, delivered in frame 2.
    const ScriptRun run = Run("frames 1\nexpect StartListener.starts == 0\nframes 1\nexpect StartListener.starts == 1\n");
    EXPECT_EQ(run.outcome.status, 0) << run.output;
}

TEST_F(Commands, ManualTrackerStartsOnlyWhenTold) {
    // Three frames pass without a start, where the automatic tracker would have delivered it in
    // frame 2. After `tracker start` the listener hears of it in the next frame.
    const ScriptRun run = Run(
        "tracker manual\n"
        "frames 3\n"
        "expect StartListener.starts == 0\n"
        "tracker start\n"
        "frames 1\n"
        "expect StartListener.starts == 1\n"
        "target brochure_x 3\n"
        "log\n");
    EXPECT_EQ(run.outcome.status, 0) << run.output;
    // A target the scene has no trackable for goes nowhere; the tracker says so.
    EXPECT_NE(run.output.find("brochure_x"), std::string::npos) << run.output;
}

TEST_F(Commands, ClickPressesButtonsThroughTheEventSystem) {
    // A click may name the object or its Button and takes one frame, so two clicks leave the frame
    // count at 2.
    ScriptRun run = Run("click #btn_Go\nclick #btn_Go/Button\nexpect Counter.clicks == 2\nexpect time.frame == 2\n");
    EXPECT_EQ(run.outcome.status, 0) << run.outcome.reason << run.output;

    // Cover has the same centre as the button and is larger, so it takes the press once it is on.
    ExpectStop(Run("set #Cover.activeSelf true\nclick #btn_Go"), 2, "cannot click '#btn_Go': 'btn_Go' is covered by 'Cover'");
    // Cover is switched off first, or the click would still be refused as covered.
    ExpectStop(Run("set #Cover.activeSelf false\nset #btn_Go/Button.interactable false\nclick #btn_Go"), 3,
               "cannot click '#btn_Go': 'btn_Go' is not interactable");
    // The button is still not interactable from the script before, yet the reason given is that it
    // is inactive, so that check comes first.
    ExpectStop(Run("set #btn_Go.activeSelf false\nclick #btn_Go"), 2, "cannot click '#btn_Go': 'btn_Go' is inactive");
    ExpectStop(Run("click Holder.label"), 1, "'Holder.label' is not a UI control: it is the value \"hello\"");
    // Still 2 from the first script: none of the refused clicks reached the button's listener.
    EXPECT_EQ(Get("Counter.clicks"), "2");
}

TEST_F(Commands, DragMovesASliderAndDownUpTapIt) {
    // The drag takes 5 frames, counted from a new app at frame 0.
    ScriptRun run = Run("drag Slider 0.9\nexpect Slider.value ~= 0.9\nexpect time.frame == 5\n");
    EXPECT_EQ(run.outcome.status, 0) << run.outcome.reason << run.output;
    // The target may be a reference: Root's ratio of 0.1 is read and the slider ends there.
    // Pressing and releasing it afterwards leaves the value as it was.
    run = Run("drag #Slider $Holder.ratio\nexpect Slider.value ~= 0.1\ndown Slider\nup Slider\nexpect Slider.value ~= 0.1\n");
    EXPECT_EQ(run.outcome.status, 0) << run.outcome.reason << run.output;

    ExpectStop(Run("drag #btn_Go 0.5"), 1, "'#btn_Go' is not a slider: it is object 'btn_Go'");
    ExpectStop(Run("up Slider"), 1, "cannot release on 'Slider': nothing is pressed ('down' first)");
    ExpectStop(Run("down Slider\ndown Slider"), 2, "cannot press 'Slider': the finger is already down (release it with 'up')");
}

// Two apps with the same seed and script print the same bytes; another seed draws otherwise.
class Determinism : public ::testing::Test {};

// The fixture applies a seed only when it creates its app, so a second seed needs a new fixture
// object, not another `Run`. The local class supplies the empty `TestBody` that gtest requires and
// makes the protected `Run` callable from here.
std::string RunDice(std::uint64_t seed) {
    class Once : public ScriptTest {
    public:
        void TestBody() override {}
        using ScriptTest::Run;
    } once;
    return once.Run("frames 3\nget Dice.last\nseconds 0.5\nget Dice.last\nget time.now\n", seed).output;
}

TEST_F(Determinism, SameSeedSameOutput) {
    const std::string first = RunDice(7);
    EXPECT_EQ(first, RunDice(7));
    EXPECT_NE(first, RunDice(8));
    // Guards against equal outputs that hold no dice at all, as two runs that stopped early would
    // give.
    EXPECT_NE(first.find("Dice.last"), std::string::npos);
}

}  // namespace
}  // namespace runner::testing
