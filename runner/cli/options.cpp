/*
 * Turns the argument list into an Options record in one pass from left to right. An argument with
 * a dash is looked up in a table, its value is taken from behind '=' or from the next argument,
 * and Apply checks and stores it; what remains can only be the export command with its folder. The
 * first error ends the pass and leaves the options read so far in the result. Rules that tie two
 * settings together are checked after the pass, so the order of the arguments doesn't matter to
 * them.
 */
#include "runner/cli/options.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "runner/headless/frame_time_limits.h"

namespace runner {

namespace {

std::string Quoted(std::string_view text) {
    std::string out = "'";
    out += text;
    out += "'";
    return out;
}

template <typename Int>
bool ParseUnsigned(std::string_view text, Int& out) {
    // from_chars would accept a leading '-' for signed types; only digits are allowed here.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: "12x" parses as 12 but leaves `end` at the 'x', and a number too
    // large for Int sets `ec` instead of wrapping.
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFrameTime(std::string_view text, double& out) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan", hence the finite test. "0.02" passes; "0,02" stops at
    // the comma and fails the end test.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && IsAcceptedFrameTime(out);
}

bool ParseScreen(std::string_view text, ScreenSize& out) {
    // Splits at the first 'x': "1080x1920" gives 1080 and 1920, while "10x20x30" leaves "20x30" as
    // the height, which ParseUnsigned refuses.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    // Filled apart from `out`, which therefore keeps its old size unless both sides parse and lie
    // in range.
    ScreenSize size;
    if (!ParseUnsigned(text.substr(0, x), size.width) || !ParseUnsigned(text.substr(x + 1), size.height)) {
        return false;
    }
    // Zero is all digits and gets through ParseUnsigned, so it has to be refused here; 16384 is
    // still accepted, 16385 is not.
    if (size.width <= 0 || size.height <= 0 || size.width > kMaxScreenSide || size.height > kMaxScreenSide) return false;
    out = size;
    return true;
}

enum class OptionId { headless, script, seed, dt, screen, dataDir, camera, frames, force, help };

struct OptionSpec {
    std::string_view name;
    OptionId id;
    bool takesValue;
};

// A new option needs a row here and a case in Apply. `takesValue` decides whether the parser
// consumes the next argument, so a wrong flag would shift the meaning of what follows.
constexpr OptionSpec kOptions[] = {
    {"--headless", OptionId::headless, false}, {"--script", OptionId::script, true},
    {"--seed", OptionId::seed, true},          {"--dt", OptionId::dt, true},
    {"--screen", OptionId::screen, true},      {"--data-dir", OptionId::dataDir, true},
    {"--camera", OptionId::camera, true},      {"--frames", OptionId::frames, true},
    {"--force", OptionId::force, false},       {"--help", OptionId::help, false},
    {"-h", OptionId::help, false},
};

// Names match whole, so an abbreviation such as "--see" finds nothing. The pointer refers to the
// static table and stays valid.
const OptionSpec* FindOption(std::string_view name) {
    for (const OptionSpec& spec : kOptions) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

// Stores one option's value; returns the error message, empty when the value is good.
std::string Apply(const OptionSpec& spec, std::string_view value, Options& options) {
    switch (spec.id) {
    case OptionId::headless: options.headless = true; return {};
    case OptionId::help: options.help = true; return {};
    case OptionId::force: options.force = true; return {};
    case OptionId::script: options.script = std::string(value); return {};
    case OptionId::dataDir: options.dataDir = std::string(value); return {};
    case OptionId::camera: options.camera = std::string(value); return {};
    case OptionId::seed: {
        // Parsed into a local first, so a bad value leaves the optional as it was instead of
        // setting it to 0.
        std::uint64_t seed = 0;
        if (!ParseUnsigned(value, seed)) return "--seed needs an unsigned integer, got " + Quoted(value);
        options.seed = seed;
        return {};
    }
    case OptionId::dt: {
        double dt = 0.0;
        if (!ParseFrameTime(value, dt)) return "--dt needs " + AcceptedFrameTimes() + ", got " + Quoted(value);
        options.dt = dt;
        return {};
    }
    case OptionId::frames: {
        // Signed, yet never negative, because ParseUnsigned refuses a leading '-'. Zero is
        // accepted.
        std::int64_t frames = 0;
        if (!ParseUnsigned(value, frames)) return "--frames needs a whole number of frames, got " + Quoted(value);
        options.frames = frames;
        return {};
    }
    case OptionId::screen:
        // Tells an explicit "--screen 1080x1920" from the default, which has the same size.
        options.screenGiven = true;
        if (!ParseScreen(value, options.screen)) {
            return "--screen needs WIDTHxHEIGHT with whole numbers from 1 to " + std::to_string(kMaxScreenSide) +
                   ", got " + Quoted(value);
        }
        return {};
    }
    return {};
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
    CommandLine result;
    Options& options = result.options;
    bool sawPositional = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" or an empty argument isn't an option; it falls through to the positional part
        // below.
        if (arg.size() > 1 && arg.front() == '-') {
            const std::size_t equals = arg.find('=');
            // Without '=' `equals` is npos and the whole argument is the name. Only the first '='
            // splits, so "--data-dir=a=b" gives the value "a=b".
            const std::string_view name = arg.substr(0, equals);
            const OptionSpec* spec = FindOption(name);
            if (spec == nullptr) {
                result.error = "unknown option " + Quoted(name);
                return result;
            }
            std::string_view value;
            if (equals != std::string_view::npos) {
                if (!spec->takesValue) {
                    result.error = "option " + Quoted(name) + " takes no value";
                    return result;
                }
                value = arg.substr(equals + 1);
            } else if (spec->takesValue) {
                if (i + 1 == args.size()) {
                    result.error = "option " + Quoted(name) + " needs a value";
                    return result;
                }
                // Taken as it stands, even with a leading dash, which "--script -" relies on.
                // Advancing `i` keeps the loop from reading the value again as an argument.
                value = args[++i];
            }
            // Catches "--seed=" as well as an empty string given as the next argument.
            if (spec->takesValue && value.empty()) {
                result.error = "option " + Quoted(name) + " needs a value";
                return result;
            }
            result.error = Apply(*spec, value, options);
            if (!result.ok()) return result;
            continue;
        }
        if (sawPositional) {
            result.error = "unexpected argument " + Quoted(arg);
            return result;
        }
        // The folder is consumed together with the command further down, so a second positional
        // argument seen by the loop is always one too many.
        sawPositional = true;
        if (arg != "export-targets") {
            result.error = "unknown command " + Quoted(arg);
            return result;
        }
        // A dash in front means an option, so "export-targets --force" reports the missing folder
        // instead of exporting into "--force". A lone "-" does pass as a folder name.
        if (i + 1 == args.size() || args[i + 1].empty() ||
            (args[i + 1].size() > 1 && args[i + 1].front() == '-')) {
            result.error = "'export-targets' needs a folder";
            return result;
        }
        options.subcommand = Subcommand::exportTargets;
        options.exportDir = std::string(args[++i]);
    }
    if (options.frames && options.script) result.error = "'--frames' cannot be combined with '--script'";
    // Checked only now because "--force" may stand before the command as well as after it.
    if (options.force && options.subcommand != Subcommand::exportTargets) {
        result.error = "'--force' goes only with 'export-targets'";
    }
    return result;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    // The views point into argv, but Options stores its own strings, so the result doesn't depend
    // on argv afterwards.
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

std::string HelpText() {
    // The limits and defaults are typed out here, so a change to kMaxScreenSide, the frame time
    // range or the default screen size must be repeated in this text.
    return "usage: kelvaro [options]\n"
           "       kelvaro export-targets DIR [--force]\n"
           "       kelvaro track [--dataset NAME] SOURCE\n"
           "\n"
           "Runs the Kelvaro AR brochure app.\n"
           "\n"
           "options:\n"
           "  --headless         no window: fixed frame time, virtual audio, simulated tracker\n"
           "                     (with --camera: the real tracker, one camera picture per frame)\n"
           "  --script FILE      run the scenario script FILE ('-' reads standard input)\n"
           "  --seed N           seed of the random generator (an unsigned integer)\n"
           "  --dt SECONDS       fixed frame time, 0.000001 to 10 (headless default 1/60)\n"
           "  --screen WxH       screen size in pixels, up to 16384 a side (default 1080x1920; the\n"
           "                     window opens at half that)\n"
           "  --data-dir DIR     folder of the settings store and the app's files\n"
           "                     (default: the XDG folders)\n"
           "  --camera SOURCE    what the tracker looks at: auto (default), /dev/videoN or N, a video\n"
           "                     file, a folder of images, or demo\n"
           "  --frames N         without a script: run N frames, then end\n"
           "                     (else the run ends on SIGINT or SIGTERM)\n"
           "  --help, -h         print this text\n"
           "\n"
           "commands:\n"
           "  export-targets DIR write the target pictures and ARBrochure.pdf into DIR\n"
           "                     (files there already are kept unless --force is given)\n"
           "  track SOURCE       run the tracker alone over a video or images, one JSON line a frame\n"
           "\n"
           "exit status: 0 success, 1 an expectation of the script failed,\n"
           "2 bad command line or a script that could not run\n";
}

}  // namespace runner
