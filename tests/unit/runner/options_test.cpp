/*
 * Checks how an argument list becomes an options record or a single error text. The first tests
 * cover defaults, both ways of giving a value, the accepted limits and the subcommand with its
 * folder; a table then pairs bad argument lists with exact messages. The last test looks for the
 * option names in the help text. The arguments are given without a program name.
 */
#include "runner/cli/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace runner {
namespace {

// Lets a test pass a braced list, which becomes a vector that lives until the call returns. The
// views in it point at string literals, so they outlast the vector.
CommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLine, DefaultsWithoutArguments) {
    const CommandLine parsed = Parse({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Options& o = parsed.options;
    // No subcommand means run. The screen size has a fixed default, while the values tested with
    // EXPECT_FALSE below stay unset.
    EXPECT_EQ(o.subcommand, Subcommand::run);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.script);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.dt);
    // The parentheses keep the preprocessor from splitting the braced size at its comma into two
    // macro arguments.
    EXPECT_EQ(o.screen, (ScreenSize{1080, 1920}));
    EXPECT_FALSE(o.dataDir);
    EXPECT_FALSE(o.camera);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.help);
}

TEST(CommandLine, ReadsEveryOption) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value. The lone dash after --script is
    // taken as that option's value, not as an option of its own.
    const CommandLine parsed = Parse({"--headless", "--script", "-", "--seed", "18446744073709551615", "--dt",
                                      "0.02", "--screen", "720x1280", "--data-dir", "/tmp/k", "--camera",
                                      "demo", "--help"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Options& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(o.dt, 0.02);
    EXPECT_EQ(o.screen, (ScreenSize{720, 1280}));
    EXPECT_EQ(o.dataDir, "/tmp/k");
    EXPECT_EQ(o.camera, "demo");
    EXPECT_TRUE(o.help);
}

TEST(CommandLine, FramesBoundARunWithoutScript) {
    // --frames stands here without --script because the two together are refused, as a row in the
    // table below shows.
    const CommandLine parsed = Parse({"--headless", "--frames", "120"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.frames, 120);
}

TEST(CommandLine, ValuesAfterEqualsAndLastRepeatWins) {
    // A value may follow an equals sign or come as the next argument, and the two forms may be
    // mixed. The seed is given as 3 and then 7, so 7 remains. The space in the script name
    // survives because arguments are not split again.
    const CommandLine parsed = Parse({"--seed=3", "--dt=1e-2", "--seed", "7", "--script=a b.scn"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.seed, 7u);
    EXPECT_EQ(parsed.options.dt, 0.01);
    EXPECT_EQ(parsed.options.script, "a b.scn");
}

// Both ends of each range are inclusive. The error table holds the nearest values outside: 9e-7
// and 10.5 for the frame time, 16385 for a screen side.
TEST(CommandLine, LimitsOfFrameTimeAndScreenAreAccepted) {
    const CommandLine smallest = Parse({"--dt", "1e-6", "--screen", "1x1"});
    ASSERT_TRUE(smallest.ok()) << smallest.error;
    EXPECT_EQ(smallest.options.dt, 1e-6);
    const CommandLine largest = Parse({"--dt", "10", "--screen", "16384x16384"});
    ASSERT_TRUE(largest.ok()) << largest.error;
    EXPECT_EQ(largest.options.screen, (ScreenSize{16384, 16384}));
}

TEST(CommandLine, ExportTargetsSubcommandWithOptionsAround) {
    // Options may stand before and after the subcommand. The d belongs to --data-dir, so
    // export-targets is the first free word and the next one becomes its folder. --force is
    // accepted only because this subcommand is present.
    const CommandLine parsed = Parse({"--data-dir", "d", "export-targets", "out/targets", "--headless", "--force"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.force);
    EXPECT_EQ(parsed.options.subcommand, Subcommand::exportTargets);
    EXPECT_EQ(parsed.options.exportDir, "out/targets");
    EXPECT_EQ(parsed.options.dataDir, "d");
    EXPECT_TRUE(parsed.options.headless);
}

// The vector belongs to the case, while the views in it and the message refer to literals.
struct BadCase {
    std::vector<std::string_view> args;
    std::string_view message;
};

class BadCommandLine : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, NamesTheProblem) {
    const CommandLine parsed = ParseCommandLine(GetParam().args);
    EXPECT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error, GetParam().message);
}

// An unknown option is named without its value, so --frob=1 reports --frob. An empty value after
// an equals sign counts as missing. A word starting with a dash can still be a value: --seed -1
// complains about the integer, not about a missing value. The large seed is one above the 64-bit
// maximum, and 0x100 is a width of 0, not a hexadecimal number. An option after export-targets
// does not serve as its folder, so the folder is reported missing.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    testing::Values(
        BadCase{{"--frobnicate"}, "unknown option '--frobnicate'"},
        BadCase{{"--frob=1"}, "unknown option '--frob'"},
        BadCase{{"-x"}, "unknown option '-x'"},
        BadCase{{"--script"}, "option '--script' needs a value"},
        BadCase{{"--headless", "--seed"}, "option '--seed' needs a value"},
        BadCase{{"--data-dir="}, "option '--data-dir' needs a value"},
        BadCase{{"--headless=yes"}, "option '--headless' takes no value"},
        BadCase{{"--seed", "abc"}, "--seed needs an unsigned integer, got 'abc'"},
        BadCase{{"--seed", "-1"}, "--seed needs an unsigned integer, got '-1'"},
        BadCase{{"--seed", "+1"}, "--seed needs an unsigned integer, got '+1'"},
        BadCase{{"--seed", "1.5"}, "--seed needs an unsigned integer, got '1.5'"},
        BadCase{{"--seed", "18446744073709551616"}, "--seed needs an unsigned integer, got '18446744073709551616'"},
        BadCase{{"--dt", "0"}, "--dt needs a frame time from 0.000001 to 10 seconds, got '0'"},
        BadCase{{"--dt", "-0.1"}, "--dt needs a frame time from 0.000001 to 10 seconds, got '-0.1'"},
        BadCase{{"--dt", "fast"}, "--dt needs a frame time from 0.000001 to 10 seconds, got 'fast'"},
        BadCase{{"--dt", "inf"}, "--dt needs a frame time from 0.000001 to 10 seconds, got 'inf'"},
        BadCase{{"--dt", "0.1s"}, "--dt needs a frame time from 0.000001 to 10 seconds, got '0.1s'"},
        BadCase{{"--screen", "1080"}, "--screen needs WIDTHxHEIGHT with whole numbers from 1 to 16384, got '1080'"},
        BadCase{{"--screen", "0x100"}, "--screen needs WIDTHxHEIGHT with whole numbers from 1 to 16384, got '0x100'"},
        BadCase{{"--screen", "100x-5"}, "--screen needs WIDTHxHEIGHT with whole numbers from 1 to 16384, got '100x-5'"},
        BadCase{{"--screen", "10x"}, "--screen needs WIDTHxHEIGHT with whole numbers from 1 to 16384, got '10x'"},
        BadCase{{"--screen", "1.5x2"}, "--screen needs WIDTHxHEIGHT with whole numbers from 1 to 16384, got '1.5x2'"},
        BadCase{{"--screen", "99999999999x2"},
                "--screen needs WIDTHxHEIGHT with whole numbers from 1 to 16384, got '99999999999x2'"},
        BadCase{{"--dt", "1e-40"}, "--dt needs a frame time from 0.000001 to 10 seconds, got '1e-40'"},
        BadCase{{"--dt", "9e-7"}, "--dt needs a frame time from 0.000001 to 10 seconds, got '9e-7'"},
        BadCase{{"--dt", "10.5"}, "--dt needs a frame time from 0.000001 to 10 seconds, got '10.5'"},
        BadCase{{"--dt", "1e10"}, "--dt needs a frame time from 0.000001 to 10 seconds, got '1e10'"},
        BadCase{{"--screen", "100000x100000"},
                "--screen needs WIDTHxHEIGHT with whole numbers from 1 to 16384, got '100000x100000'"},
        BadCase{{"--screen", "16384x16385"},
                "--screen needs WIDTHxHEIGHT with whole numbers from 1 to 16384, got '16384x16385'"},
        BadCase{{"--force"}, "'--force' goes only with 'export-targets'"},
        BadCase{{"--frames", "-1"}, "--frames needs a whole number of frames, got '-1'"},
        BadCase{{"--frames", "2", "--script", "a.scn"}, "'--frames' cannot be combined with '--script'"},
        BadCase{{"run"}, "unknown command 'run'"},
        BadCase{{"export-targets"}, "'export-targets' needs a folder"},
        BadCase{{"export-targets", "--headless"}, "'export-targets' needs a folder"},
        BadCase{{"export-targets", "a", "b"}, "unexpected argument 'b'"}));

TEST(CommandLine, HelpTextNamesEveryOption) {
    const std::string help = HelpText();
    // The list is kept by hand, so a new option is checked here only once it is added. The failure
    // message prints the name that was not found.
    for (const char* option :
         {"--headless", "--script", "--seed", "--dt", "--screen", "--data-dir", "--camera", "--frames", "--help",
          "export-targets", "--force"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace runner
