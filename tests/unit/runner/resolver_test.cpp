/*
 * Reads references with the `get` command on the test scene and compares the printed JSON, or the
 * reason the run stopped, with a table. `Get` returns either of the two as a string, so both
 * suites need just one comparison. Each row is a separate test with its own fixture, hence its own
 * app and freshly built scene, and no row sees what another did. The expected values come from
 * `BuildTestScene` and the defaults of its behaviours, so a change there shows up here.
 */
#include <gtest/gtest.h>

#include "tests/unit/runner/script_fixture.h"

namespace runner::testing {
namespace {

// The value is compared as printed: a string keeps its JSON quotes, and an empty handle is a bare
// null.
struct Read {
    std::string_view ref;
    std::string_view json;
};

// ScriptTest is already a gtest Test, so the parameter comes from `WithParamInterface`;
// `TestWithParam` would bring in a second Test base.
class References : public ScriptTest, public ::testing::WithParamInterface<Read> {};

TEST_P(References, ReadWhatTheSceneHolds) { EXPECT_EQ(Get(GetParam().ref), GetParam().json) << GetParam().ref; }

// The active holders are those on Root (3), ChildB (20) and Other (30). ChildA's holder, with 10,
// comes before ChildB but is skipped because its object is off. Grand is on by itself, yet not
// active, since its parent ChildA is off.
INSTANTIATE_TEST_SUITE_P(
    Heads, References,
    ::testing::Values(
        // Active objects only, depth-first, then attach order; base type names match too.
        Read{"Holder.number", "3"}, Read{"Holder[1].number", "20"}, Read{"Holder[2].number", "30"},
        Read{"Special.number", "30"}, Read{"Holder[1]", "\"ChildB\""},
        // By name, inactive objects too.
        Read{"#ChildA.activeSelf", "false"}, Read{"#Grand.active", "false"}, Read{"#Grand.activeSelf", "true"},
        Read{"settings.neverSet", "0"}, Read{"time.frame", "0"}, Read{"time.now", "0"}));

// `cells[0]` leads to the inactive ChildA, because a handle is followed whether or not its object
// is active. `numbers.count` is the length of a list, while `record.count` is an ordinary field of
// the record.
INSTANTIATE_TEST_SUITE_P(
    Fields, References,
    ::testing::Values(
        Read{"Holder.ratio", "0.1"}, Read{"Holder.flag", "true"}, Read{"Holder.label", "\"hello\""},
        Read{"Holder.page", "\"park\""}, Read{"Holder.offset", "[1, 2, 3]"}, Read{"Holder.tint", "[1, 0.5, 0, 1]"},
        Read{"Holder.doubled", "0.2"}, Read{"Holder.calls", "0"},
        // Handles are followed; an empty one reads as null.
        Read{"Holder.cell", "\"ChildB\""}, Read{"Holder.cell.position", "[1, 2, 0]"},
        Read{"Holder.other.label", "\"second\""}, Read{"Holder[1].cell", "null"}, Read{"Holder[1].other", "null"},
        // Lists and records.
        Read{"Holder.numbers", "[4, 5, 6]"}, Read{"Holder.numbers[2]", "6"}, Read{"Holder.numbers.count", "3"},
        Read{"Holder.cells", "[\"ChildA\", null]"}, Read{"Holder.cells[0].activeSelf", "false"},
        Read{"Holder.record.count", "2"}, Read{"Holder.record.weights[1]", "0.5"}));

// ChildB's position is its local [0, 2, 0] added to Root's [1, 0, 0]. Root counts 2 children
// because Grand hangs below ChildA and is not a direct child.
INSTANTIATE_TEST_SUITE_P(
    BuiltIns, References,
    ::testing::Values(
        Read{"#Root.name", "\"Root\""}, Read{"#Root.childCount", "2"}, Read{"#Root.child[1].name", "\"ChildB\""},
        Read{"#Grand.parent.parent.name", "\"Root\""}, Read{"#Root.parent", "null"}, Read{"#Root.layer", "\"Water\""},
        Read{"#ChildB.localPosition", "[0, 2, 0]"}, Read{"#ChildB.position", "[1, 2, 0]"},
        Read{"#Root.localScale", "[1, 1, 1]"}, Read{"#Root.localEulerAngles", "[0, 0, 0]"},
        // A behaviour answers for its object; `object` leads there.
        Read{"Holder.name", "\"Root\""}, Read{"Holder.childCount", "2"}, Read{"Holder.enabled", "true"},
        Read{"Holder[1].object.parent.name", "\"Root\""},
        // `/Type` on the object, `//Type` below it, inactive ones included.
        Read{"#Root/Counter.clicks", "0"}, Read{"Holder/Counter.clicks", "0"}, Read{"#Root//Marker", "\"Grand\""},
        Read{"#Other/Holder.number", "30"},
        // Module members: a slider's registered value, a button's interactable flag.
        Read{"Slider.value", "0.5"}, Read{"#btn_Go/Button.interactable", "true"}));

struct Bad {
    std::string_view ref;
    std::string_view reason;
};

class BadReferences : public ScriptTest, public ::testing::WithParamInterface<Bad> {};

TEST_P(BadReferences, StopTheRunNamingWhatIsMissing) {
    EXPECT_EQ(Get(GetParam().ref), GetParam().reason) << GetParam().ref;
}

// A message quotes the full reference first and then the part that failed, such as
// 'Holder[1].other' in a longer path. Marker sits only on the inactive Grand, so it is not found
// as a head. `/` looks at the object alone, so `#Root/Marker` fails although `#Root//Marker`
// succeeds, and `#ChildB//Marker` fails because Grand is in the other branch.
INSTANTIATE_TEST_SUITE_P(
    Table, BadReferences,
    ::testing::Values(
        Bad{"Nothing.x", "'Nothing.x': no active Nothing in the scene"},
        Bad{"Marker", "'Marker': no active Marker in the scene"},
        Bad{"Holder[3]", "'Holder[3]': there are only 3 active Holder in the scene"},
        Bad{"Special[1]", "'Special[1]': there is only 1 active Special in the scene"},
        Bad{"#Nobody.name", "'#Nobody.name': no object named 'Nobody' in the scene"},
        Bad{"Holder[1].other.label", "'Holder[1].other.label': 'Holder[1].other' is none (an empty handle)"},
        Bad{"Holder.numbers[3]", "'Holder.numbers[3]': index 3 is out of range: the list has 3 elements"},
        Bad{"Holder.label[0]", "'Holder.label[0]': the value \"hello\" is not a list"},
        Bad{"Holder.numbers.size", "'Holder.numbers.size': a list of 3 has no member 'size'"},
        Bad{"Holder.number.x", "'Holder.number.x': the value 3 has no member 'x'"},
        Bad{"Holder.record", "'Holder.record': a TestCell has no value of its own; name one of its fields (count, weights)"},
        Bad{"Holder.record.total", "'Holder.record.total': a TestCell has no field 'total' (its fields: count, weights)"},
        Bad{"#Root.child[2]", "'#Root.child[2]': child 2 is out of range: object 'Root' has 2 children"},
        Bad{"#Root.child", "'#Root.child': 'child' needs an index: child[i]"},
        Bad{"#Root/Marker", "'#Root/Marker': object 'Root' has no Marker"},
        Bad{"#ChildB//Marker", "'#ChildB//Marker': object 'ChildB' and its descendants have no Marker"},
        Bad{"Holder.label/Marker", "'Holder.label/Marker': '/Marker' needs an object or a behaviour, not the value \"hello\""},
        Bad{"Counter.click", "'Counter.click': Counter on 'Root' has no member 'click' (its fields: clicks)"}));

}  // namespace
}  // namespace runner::testing
