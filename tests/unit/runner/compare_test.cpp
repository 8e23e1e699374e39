/*
 * Tables for the scenario runner's comparison of two values with an operator. One parameterised
 * suite lists comparisons that have an answer, true or false; the other lists pairs that have none
 * and must return an error with an exact message. A mismatch of kinds is therefore kept apart from
 * a comparison that simply doesn't hold. The last test covers the text form of the operators.
 */
#include "runner/scenario/compare.h"

#include <gtest/gtest.h>

namespace runner {
namespace {

using Op = CompareOp;

// One row with a definite answer; holds is what Compare should return, so false here is a valid
// result and not an error.
struct CompareCase {
    Value actual;
    Op op;
    Value expected;
    bool holds;
};

class Compares : public testing::TestWithParam<CompareCase> {};

// The ASSERT stops the test before value() is read from a failed result, and prints the error
// instead.
TEST_P(Compares, Values) {
    const CompareCase& c = GetParam();
    const Result<bool> result = Compare(c.actual, c.op, c.expected);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value(), c.holds) << CompareOpText(c.op);
}

// Two objects that share a name but differ in the number beside it, to tell comparison by identity
// from comparison by name.
const Value kCell(ObjectName{"Cell", 1});
const Value kOtherCellSameName(ObjectName{"Cell", 2});

// Integers and reals compare by value. 0.1f widened to double is about 0.1000000015, so it fails
// == but passes ~=. The near rows place the tolerance around 1 between 0.00009 and 0.0002. The
// last pair is 2^53 + 1 against 2^53: converted to double both become 2^53, so integers have to be
// compared as integers. Rows without a name generator are numbered by position, so inserting one
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Compares,
    testing::Values(CompareCase{Value(3), Op::equal, Value(3), true}, CompareCase{Value(3), Op::equal, Value(3.0), true},
                    CompareCase{Value(0.5f), Op::equal, Value(0.5), true},
                    CompareCase{Value(0.1f), Op::equal, Value(0.1), false},
                    CompareCase{Value(0.1f), Op::near, Value(0.1), true},
                    CompareCase{Value(1.0), Op::near, Value(1.00009), true},
                    CompareCase{Value(1.0), Op::near, Value(1.0002), false},
                    CompareCase{Value(2), Op::near, Value(2), true},
                    CompareCase{Value(3), Op::notEqual, Value(4), true},
                    CompareCase{Value(3), Op::less, Value(3.5), true},
                    CompareCase{Value(3), Op::lessEqual, Value(3), true},
                    CompareCase{Value(-1), Op::greater, Value(-2), true},
                    CompareCase{Value(2.5), Op::greaterEqual, Value(3), false},
                    CompareCase{Value(std::int64_t{9007199254740993}), Op::greater,
                                Value(std::int64_t{9007199254740992}), true}));

// Strings and enum values compare by their text in either order, and an object equals a string
// that matches its name, while two objects with the same name stay different. An empty Value may
// be tested for equality against other kinds and gives an ordinary true or false, so a scenario
// can ask whether something is none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Compares,
    testing::Values(CompareCase{Value(true), Op::equal, Value(true), true},
                    CompareCase{Value(true), Op::notEqual, Value(false), true},
                    CompareCase{Value("open"), Op::equal, Value("open"), true},
                    CompareCase{Value(EnumName{"park"}), Op::equal, Value(EnumName{"park"}), true},
                    CompareCase{Value(EnumName{"park"}), Op::equal, Value(EnumName{"field"}), false},
                    CompareCase{Value(EnumName{"park"}), Op::equal, Value("park"), true},
                    CompareCase{Value("UI"), Op::equal, Value(EnumName{"UI"}), true},
                    CompareCase{kCell, Op::equal, Value("Cell"), true},
                    CompareCase{kCell, Op::equal, kCell, true},
                    CompareCase{kCell, Op::equal, kOtherCellSameName, false},
                    CompareCase{Value(), Op::equal, Value(), true},
                    CompareCase{kCell, Op::equal, Value(), false},
                    CompareCase{kCell, Op::notEqual, Value(), true},
                    CompareCase{Value(), Op::equal, Value("icon"), false},
                    CompareCase{Value(), Op::notEqual, Value(0), true},
                    // `none` is also the enum value of that name, and nothing else.
                    CompareCase{Value(EnumName{"none"}), Op::equal, Value(), true},
                    CompareCase{Value(), Op::equal, Value(EnumName{"none"}), true},
                    CompareCase{Value(EnumName{"none"}), Op::notEqual, Value(), false},
                    CompareCase{Value(EnumName{"sunny"}), Op::equal, Value(), false},
                    CompareCase{Value("none"), Op::equal, Value(), false}));

// Lists compare element by element under the same rules as single values, including object against
// name and none against none. One differing element is enough for != to hold, and one out of
// tolerance is enough for ~= to fail: 0.2 and 0.201 are 0.001 apart.
INSTANTIATE_TEST_SUITE_P(
    Vectors, Compares,
    testing::Values(CompareCase{Value(ValueList{1.0f, 2.0f, 3.0f}), Op::equal, Value(ValueList{1, 2, 3}), true},
                    CompareCase{Value(ValueList{1.0f, 2.0f, 3.0f}), Op::notEqual, Value(ValueList{1, 2, 4}), true},
                    CompareCase{Value(ValueList{0.1f, 0.2f}), Op::near, Value(ValueList{0.1, 0.2}), true},
                    CompareCase{Value(ValueList{0.1f, 0.2f}), Op::near, Value(ValueList{0.1, 0.201}), false},
                    CompareCase{Value(ValueList{kCell, Value()}), Op::equal, Value(ValueList{Value("Cell"), Value()}),
                                true}));

// One row without an answer. The message is a string_view, so it needs text that outlives the
// table, as the literals below do.
struct MismatchCase {
    Value actual;
    Op op;
    Value expected;
    std::string_view message;
};

class RejectsComparison : public testing::TestWithParam<MismatchCase> {};

TEST_P(RejectsComparison, WithMessage) {
    const MismatchCase& c = GetParam();
    const Result<bool> result = Compare(c.actual, c.op, c.expected);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), c.message);
}

// The message names the actual value's kind first. A number doesn't match a string even when the
// text reads the same, and lists of different lengths are an error, not merely unequal. Ordering
// operators take numbers alone. The last row shows that ~= looks inside lists: both sides are
// identical, yet the string element is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectsComparison,
    testing::Values(
        MismatchCase{Value(true), Op::equal, Value(1), "cannot compare a boolean with a number"},
        MismatchCase{Value(1), Op::notEqual, Value("1"), "cannot compare a number with a string"},
        MismatchCase{Value(EnumName{"dust"}), Op::equal, Value(false), "cannot compare an enum value with a boolean"},
        MismatchCase{Value(ValueList{1, 2, 3}), Op::equal, Value(ValueList{1, 2}),
                     "cannot compare 3 elements with 2 elements"},
        MismatchCase{Value(ValueList{1, 2, 3}), Op::near, Value(1), "cannot compare 3 elements with a number"},
        MismatchCase{Value("a"), Op::less, Value("b"), "'<' compares numbers, not a string"},
        MismatchCase{Value(1), Op::greaterEqual, Value(), "'>=' compares numbers, not none"},
        MismatchCase{Value(ValueList{1, 2}), Op::greater, Value(ValueList{0, 1}), "'>' compares numbers, not 2 elements"},
        MismatchCase{Value(true), Op::near, Value(true), "'~=' compares numbers, vectors and colours, not a boolean"},
        MismatchCase{Value(ValueList{Value("a"), Value(1)}), Op::near, Value(ValueList{Value("a"), Value(1)}),
                     "'~=' compares numbers, vectors and colours, not a string"}));

TEST(CompareOp, ParsesEveryOperatorAndNothingElse) {
    // Parsing and printing must round-trip, so an operator added to one side has to be added to
    // the other and to this list.
    for (const std::string_view text : {"==", "!=", "<", "<=", ">", ">=", "~="}) {
        const std::optional<CompareOp> op = ParseCompareOp(text);
        ASSERT_TRUE(op) << text;
        EXPECT_EQ(CompareOpText(*op), text);
    }
    // Near misses, including a prefix of a valid operator and swapped characters, must give no
    // operator at all.
    for (const std::string_view text : {"=", "=>", "<>", "~", ""}) EXPECT_FALSE(ParseCompareOp(text)) << text;
}

}  // namespace
}  // namespace runner
