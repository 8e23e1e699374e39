/*
 * Checks the exact text of the JSON printer and of the output lines built on it. Most cases are
 * rows of a value with its expected string, run one by one through a parameterised test; the
 * string escaper and the line builders are called directly. Comparisons are byte for byte, so a
 * change in spacing, key order or number format makes a test fail.
 */
#include "runner/scenario/json.h"

#include <gtest/gtest.h>

#include <limits>

#include "runner/scenario/output.h"

namespace runner {
namespace {

// Both members are filled from literals in the table below; the view stays valid because string
// literals live for the whole run.
struct JsonCase {
    Value value;
    std::string_view json;
};

class PrintsJson : public testing::TestWithParam<JsonCase> {};

TEST_P(PrintsJson, Exactly) { EXPECT_EQ(ToJson(GetParam().value), GetParam().json); }

// Numbers print in the shortest form that reads back the same at their own width: 1/3 gives 8
// digits as float but 16 as double, and 0.1f gives 0.1, not the longer widened double. Whole
// doubles lose their fraction, negative zero loses its sign, and NaN and the infinities become
// null because JSON has no such numbers. An ObjectName prints its name without its number.
INSTANTIATE_TEST_SUITE_P(
    Values, PrintsJson,
    testing::Values(
        JsonCase{Value(), "null"}, JsonCase{Value(true), "true"}, JsonCase{Value(false), "false"},
        JsonCase{Value(0), "0"}, JsonCase{Value(-12), "-12"},
        JsonCase{Value(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        JsonCase{Value(0.5), "0.5"}, JsonCase{Value(2.0), "2"}, JsonCase{Value(-0.0), "0"},
        JsonCase{Value(-0.0f), "0"}, JsonCase{Value(0.1f), "0.1"}, JsonCase{Value(1.0f / 3.0f), "0.33333334"},
        JsonCase{Value(0.1), "0.1"}, JsonCase{Value(1.0 / 3.0), "0.3333333333333333"},
        JsonCase{Value(1e21), "1e+21"}, JsonCase{Value(1e300), "1e+300"},
        JsonCase{Value(std::numeric_limits<double>::quiet_NaN()), "null"},
        JsonCase{Value(std::numeric_limits<float>::infinity()), "null"},
        JsonCase{Value(-std::numeric_limits<double>::infinity()), "null"},
        JsonCase{Value("plain"), "\"plain\""}, JsonCase{Value(EnumName{"dust"}), "\"dust\""},
        JsonCase{Value(ObjectName{"btn_Scan", 7}), "\"btn_Scan\""},
        JsonCase{Value(ValueList{}), "[]"},
        JsonCase{Value(ValueList{1.0f, 0.5f, 0.25f, 1.0f}), "[1, 0.5, 0.25, 1]"},
        JsonCase{Value(ValueList{Value(ObjectName{"a", 1}), Value(), Value(ValueList{1, 2})}),
                 "[\"a\", null, [1, 2]]"}));

TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
    std::string out;
    AppendJsonString(out, std::string_view("a\"b\\c\n\t\x01\x1f\x7f", 10));
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\u000a\\u0009\\u0001\\u001f\x7f\"");
}

TEST(JsonString, PassesUtf8AndNulThrough) {
    std::string out;
    AppendJsonString(out, std::string_view("\xC3\xA9\xE2\x82\xAC\0x", 7));
    EXPECT_EQ(out, "\"\xC3\xA9\xE2\x82\xAC\\u0000x\"");
}

TEST(OutputLines, HaveTheirExactFormat) {
    EXPECT_EQ(GetLine(12, "MainController.page", Value(EnumName{"park"})),
              "{\"line\": 12, \"ref\": \"MainController.page\", \"value\": \"park\"}");
    // The reference contains quotes of its own, so they must come out escaped inside the JSON
    // string.
    EXPECT_EQ(GetLine(3, "#\"New Game Object\".localPosition", Value(ValueList{0.0f, 1.5f, -2.0f})),
              "{\"line\": 3, \"ref\": \"#\\\"New Game Object\\\".localPosition\", \"value\": [0, 1.5, -2]}");
    EXPECT_EQ(ExpectFailureLine(40, "UIController.scanBtn.activeSelf == true", Value(false)),
              "{\"line\": 40, \"expect\": \"UIController.scanBtn.activeSelf == true\", \"actual\": false}");
    EXPECT_EQ(ExpectFailureLine(41, "MainController.effectCell != none", Value()),
              "{\"line\": 41, \"expect\": \"MainController.effectCell != none\", \"actual\": null}");
    EXPECT_EQ(LogLine("open URL: https://example.org/ARBrochure.pdf"),
              "{\"log\": \"open URL: https://example.org/ARBrochure.pdf\"}");
    EXPECT_EQ(LogLine("<color=red>\"failed\"</color>"), "{\"log\": \"<color=red>\\\"failed\\\"</color>\"}");
    // Script errors are plain text in the form file:line: message, not JSON like the other lines.
    EXPECT_EQ(ScriptErrorLine("tests/scenarios/a.scn", 7, "unknown command 'frobnicate'"),
              "tests/scenarios/a.scn:7: unknown command 'frobnicate'");
}

}  // namespace
}  // namespace runner
