// The program kelvaro: reads the command line, then runs the app in a window, or headless,
// either under a scenario script or freely until it is stopped.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/tracking/brochure_dataset.h"
#include "content/main_scene.h"
#include "runner/cli/options.h"
#include "runner/cli/script_file.h"
#include "runner/headless/free_run.h"
#include "runner/headless/headless_app.h"
#include "runner/scenario/output.h"
#include "runner/scenario/parser.h"
#include "runner/scenario/scenario_runner.h"
#include "runner/track/track_tools.h"
#include "runner/windowed/windowed_app.h"

namespace {

const runner::SceneBuilder kAppScene = content::BuildMainScene;

// RunScript also compares the scenario's status with this value, so both must stay the same
// number.
constexpr int kCannotRun = 2;

// Hands back the exit status after printing, so that a caller can leave with `return Fail(...)`.
int Fail(const std::string& message) {
    std::cerr << "kelvaro: " << message << '\n';
    return kCannotRun;
}

// Shared by scripted and free headless runs. An absent seed or data folder leaves the default of
// HeadlessConfig in place.
runner::HeadlessConfig ConfigOf(const runner::Options& options) {
    runner::HeadlessConfig config;
    if (options.seed) config.seed = *options.seed;
    // This always overwrites the struct's initial frame time, so changing that initializer has no
    // effect on runs started here.
    config.frameTime = options.dt.value_or(runner::kDefaultHeadlessDt);
    config.screenWidth = options.screen.width;
    config.screenHeight = options.screen.height;
    if (options.dataDir) config.dataDir = *options.dataDir;
    config.trackerDataSets = {app::BrochureDataSet()};
    config.camera = options.camera;
    return config;
}

// The whole script is read and parsed before the app is created, so a syntax error ends the run
// without a scene. `options.script` must be set, which main checks before calling.
int RunScript(const runner::Options& options) {
    const std::string file = *options.script;
    std::string text;
    std::string problem;
    if (!runner::ReadScriptFile(file, text, problem)) return Fail(problem);
    const std::string shownName = file == "-" ? "<stdin>" : file;
    runner::Result<std::vector<runner::Command>> commands = runner::ParseScript(text, shownName);
    if (!commands.ok()) {
        std::cerr << commands.error() << '\n';
        return kCannotRun;
    }
    std::unique_ptr<runner::HeadlessApp> app = runner::HeadlessApp::Create(ConfigOf(options), problem);
    if (!app) return Fail(problem);
    runner::ScenarioRunner scenario(*app, kAppScene, std::cout);
    const runner::RunOutcome outcome = scenario.Run(commands.value());
    // Only this status gets a message here, built from the line and reason in the outcome. Any
    // other status goes back silently as the exit status.
    if (outcome.status == kCannotRun) std::cerr << runner::ScriptErrorLine(shownName, outcome.line, outcome.reason) << '\n';
    return outcome.status;
}

int RunInWindow(const runner::Options& options) {
    runner::WindowedAppConfig config;
    if (options.seed) config.seed = *options.seed;
    // A phone's full resolution overflows most desktop screens: without --screen the
    // window opens at half of it, with the same portrait shape.
    const int divisor = options.screenGiven ? 1 : 2;
    // Integer division: 1080 by 1920 without --screen gives 540 by 960, and an odd size loses its
    // half pixel, 1081 becoming 540.
    config.width = options.screen.width / divisor;
    config.height = options.screen.height / divisor;
    // Passed on as an optional, so unlike in ConfigOf an absent value is not replaced here.
    config.fixedFrameTime = options.dt;
    config.dataDir = options.dataDir;
    config.frames = options.frames;
    if (options.camera) config.camera = *options.camera;
    return runner::RunWindowed(config, kAppScene);
}

int RunFree(const runner::Options& options) {
    // Declared before the app, so it exists while the app is being created and, as locals are
    // destroyed in reverse order, until after the app is gone.
    const runner::StopSignals signals;
    std::string problem;
    std::unique_ptr<runner::HeadlessApp> app = runner::HeadlessApp::Create(ConfigOf(options), problem);
    if (!app) return Fail(problem);
    // The closing std::endl flushes, so the line shows before a long run begins even when the
    // output goes to a pipe.
    std::cout << "kelvaro: running headless at "
              << app->frameTime() << " s per frame, " << options.screen.width << 'x' << options.screen.height
              << " screen"
              << (options.frames ? "" : "; stop with Ctrl-C") << std::endl;
    app->BuildScene(kAppScene);
    runner::RunFreely(*app, options.frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // `kelvaro track ...` has a command line of its own.
    if (argc > 1 && std::string_view(argv[1]) == "track") {
        // Skips the program name and the word `track`; with nothing after them the list is empty.
        return runner::RunTrackTool(runner::TrackTool::track, std::vector<std::string>(argv + 2, argv + argc),
                                    std::cout, std::cerr);
    }
    const runner::CommandLine commandLine = runner::ParseCommandLine(argc, argv);
    if (!commandLine.ok()) return Fail(commandLine.error);
    const runner::Options& options = commandLine.options;
    if (options.help) {
        std::cout << runner::HelpText();
        return 0;
    }
    if (options.subcommand == runner::Subcommand::exportTargets) {
        std::vector<std::string> args{options.exportDir};
        // The flag goes in front of the directory, giving `--force DIR`.
        if (options.force) args.insert(args.begin(), "--force");
        return runner::RunTrackTool(runner::TrackTool::exportTargets, args, std::cout, std::cerr);
    }
    // A script takes precedence: when one is given, `options.headless` is not looked at.
    if (options.script) return RunScript(options);
    return options.headless ? RunFree(options) : RunInWindow(options);
}
