#pragma once
// The program's command line: the options record and the parser that fills it.
// The caller prints a parse error on one line and exits with status 2.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace runner {

// Frame time of headless runs when `--dt` is not given.
inline constexpr double kDefaultHeadlessDt = 1.0 / 60.0;

// No display is larger than this a side; larger sizes are refused before any buffer of
// that size is made.
inline constexpr int kMaxScreenSide = 16384;

struct ScreenSize {
    int width = 1080;
    int height = 1920;

    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// What the program is asked to do; a subcommand is the first positional argument.
enum class Subcommand { run, exportTargets };

struct Options {
    Subcommand subcommand = Subcommand::run;
    std::string exportDir;  // the folder of `export-targets DIR`

    bool headless = false;
    std::optional<std::string> script;   // "-" reads standard input
    std::optional<std::uint64_t> seed;   // unset: the engine's default seed
    std::optional<double> dt;            // unset: measured (windowed) or kDefaultHeadlessDt
    ScreenSize screen;
    bool screenGiven = false;            // --screen was on the command line
    std::optional<std::string> dataDir;  // unset: the XDG folders
    std::optional<std::string> camera;
    std::optional<std::int64_t> frames;  // without a script: run this many frames, then end
    bool force = false;                  // export-targets: replace files that are there
    bool help = false;
};

struct CommandLine {
    Options options;
    std::string error;  // empty when the command line is good

    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Options take their value either as the
// next argument or after '=' (`--dt=0.02`); a repeated option keeps its last value.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// Convenience for main(): argv[0] is skipped.
CommandLine ParseCommandLine(int argc, const char* const* argv);

std::string HelpText();

}  // namespace runner
