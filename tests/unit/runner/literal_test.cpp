/*
 * Tests how the text of one operand becomes either a literal value or a reference. One table pairs
 * accepted texts with their values and another pairs rejected texts with the whole error message;
 * a separate test looks inside the reference that a leading dollar sign produces. Results are
 * checked for success before their value or error is read.
 */
#include "runner/scenario/literal.h"

#include <gtest/gtest.h>

namespace runner {
namespace {

// The text is the operand as a script would spell it, after C++ escapes are resolved, so a row
// with \\\" holds a backslash and a quote.
struct GoodLiteral {
    std::string_view text;
    Value value;
};

class ParsesLiteral : public testing::TestWithParam<GoodLiteral> {};

TEST_P(ParsesLiteral, ToItsValue) {
    const Result<Operand> operand = ParseOperand(GetParam().text);
    // The streamed error is evaluated only when the assertion fails, so error() is not called on a
    // good result.
    ASSERT_TRUE(operand.ok()) << operand.error();
    // An operand is a variant of Value and Ref. Stopping here on the wrong alternative keeps
    // std::get in the next line from throwing.
    ASSERT_TRUE(std::holds_alternative<Value>(operand.value()));
    EXPECT_EQ(std::get<Value>(operand.value()), GetParam().value);
}

// Covers signs, numbers with no digit before or after the point, and exponents. The largest row is
// the int64 maximum; one more is rejected in the table further down. Bare words become enum names
// except true, false and none, and none gives the empty value. Inside quotes a # is ordinary text,
// and spaces around vector elements do not matter.
INSTANTIATE_TEST_SUITE_P(
    Table, ParsesLiteral,
    testing::Values(GoodLiteral{"0", Value(0)}, GoodLiteral{"42", Value(42)}, GoodLiteral{"-7", Value(-7)},
                    GoodLiteral{"+7", Value(7)}, GoodLiteral{"-0", Value(0)},
                    GoodLiteral{"9223372036854775807", Value(std::int64_t{9223372036854775807})},
                    GoodLiteral{"0.5", Value(0.5)}, GoodLiteral{"-.25", Value(-0.25)}, GoodLiteral{"2.", Value(2.0)},
                    GoodLiteral{"1e3", Value(1000.0)}, GoodLiteral{"-1.5E-2", Value(-0.015)},
                    GoodLiteral{"+2e+1", Value(20.0)}, GoodLiteral{"true", Value(true)},
                    GoodLiteral{"false", Value(false)}, GoodLiteral{"none", Value()},
                    GoodLiteral{"airport", Value(EnumName{"airport"})}, GoodLiteral{"_x1", Value(EnumName{"_x1"})},
                    GoodLiteral{"\"\"", Value("")}, GoodLiteral{"\"open URL: x\"", Value("open URL: x")},
                    GoodLiteral{"\"say \\\"hi\\\" \\\\ #1\"", Value("say \"hi\" \\ #1")},
                    GoodLiteral{"\"caf\xC3\xA9\"", Value("caf\xC3\xA9")},
                    GoodLiteral{"[1, 2]", Value(ValueList{1.0, 2.0})},
                    GoodLiteral{"[0.5,-1e-3, 3]", Value(ValueList{0.5, -0.001, 3.0})},
                    GoodLiteral{"[ 1 , 0.5 , 0.25 , 1 ]", Value(ValueList{1.0, 0.5, 0.25, 1.0})}));

TEST(Literal, DollarReadsAReference) {
    const Result<Operand> operand = ParseOperand("$#\"Big Cell\".localPosition");
    ASSERT_TRUE(operand.ok()) << operand.error();
    // This binds into the operand above, so the operand must stay alive while ref is used. The
    // dollar sign is dropped from the stored text, which keeps its quotes, while the head name
    // loses them.
    const Ref& ref = std::get<Ref>(operand.value());
    EXPECT_EQ(ref.head.name, "Big Cell");
    EXPECT_EQ(ref.text, "#\"Big Cell\".localPosition");
    // The size must be asserted before indexing, since an empty step list would make steps[0]
    // undefined.
    ASSERT_EQ(ref.steps.size(), 1u);
    EXPECT_EQ(ref.steps[0].name, "localPosition");
}

struct BadLiteral {
    std::string_view text;
    std::string_view message;
};

class RejectsLiteral : public testing::TestWithParam<BadLiteral> {};

TEST_P(RejectsLiteral, WithMessage) {
    const Result<Operand> operand = ParseOperand(GetParam().text);
    ASSERT_FALSE(operand.ok());
    EXPECT_EQ(operand.error(), GetParam().message);
}

// Each message quotes the offending piece: the whole word for a bad number, but only the element
// for a bad vector entry, so [1,, 2] reports an empty element. Out of range is told apart from
// malformed: 9223372036854775808 is one above the int64 maximum and 1e999 exceeds a double. A
// vector takes 2 to 4 numbers, so 1 and 5 are the nearest failures.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectsLiteral,
    testing::Values(
        BadLiteral{"", "missing value"}, BadLiteral{"$", "'$' needs a reference"},
        BadLiteral{"$Foo..x", "bad reference 'Foo..x': '.' needs a member name"},
        BadLiteral{"1.2.3", "'1.2.3' is not a number"}, BadLiteral{"1e", "'1e' is not a number"},
        BadLiteral{".", "'.' is not a number"}, BadLiteral{"-", "'-' is not a number"},
        BadLiteral{"0x10", "'0x10' is not a number"}, BadLiteral{"12abc", "'12abc' is not a number"},
        BadLiteral{"9223372036854775808", "number '9223372036854775808' is out of range"},
        BadLiteral{"1e999", "number '1e999' is out of range"}, BadLiteral{"@home", "'@home' is not a value"},
        BadLiteral{"foo.bar", "'foo.bar' is not a value"},
        BadLiteral{"\"open", "unterminated string \"open"},
        BadLiteral{"\"a\\n\"", "unknown escape '\\n' in a string (only \\\" and \\\\)"},
        BadLiteral{"\"a\"b", "unexpected 'b' after a string"},
        BadLiteral{"[1, 2", "vector '[1, 2' lacks its closing ']'"},
        BadLiteral{"[1]", "vector '[1]' needs 2, 3 or 4 numbers"},
        BadLiteral{"[]", "vector '[]' needs 2, 3 or 4 numbers"},
        BadLiteral{"[1, 2, 3, 4, 5]", "vector '[1, 2, 3, 4, 5]' needs 2, 3 or 4 numbers"},
        BadLiteral{"[1, x]", "vector '[1, x]' holds 'x', not a number"},
        BadLiteral{"[1,, 2]", "vector '[1,, 2]' holds '', not a number"},
        BadLiteral{"[\"a\", 1]", "vector '[\"a\", 1]' holds '\"a\"', not a number"}));

}  // namespace
}  // namespace runner
