/*
 * Creates a headless app and a runner at the first script, then runs every later script of the
 * same test on them. Output goes through one shared stream that is emptied before each run.
 */
#include "tests/unit/runner/script_fixture.h"

#include <unistd.h>

#include "runner/scenario/parser.h"
#include "tests/unit/runner/test_scene.h"

namespace runner::testing {

namespace {

// The process id separates test programs running at once, and the counter separates fixtures
// within one.
std::filesystem::path FreshFolder() {
    static int counter = 0;
    return std::filesystem::temp_directory_path() /
           ("kelvaro-runner-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
}

}  // namespace

ScriptTest::ScriptTest() : dataDir_(FreshFolder()) {}

ScriptTest::~ScriptTest() {
    // The runner was built on the app, so it goes first; the folder goes last, once the app is
    // gone.
    runner_.reset();
    app_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

ScriptRun ScriptTest::Run(std::string_view script, std::uint64_t seed) {
    ScriptRun run;
    if (!app_) {
        HeadlessConfig config;
        config.seed = seed;
        config.dataDir = dataDir_;
        std::string problem;
        app_ = HeadlessApp::Create(config, problem);
        EXPECT_TRUE(app_) << problem;
        app_->scene().log().SetEcho(false);
        runner_ = std::make_unique<ScenarioRunner>(*app_, BuildTestScene, out_);
    }
    Result<std::vector<Command>> commands = ParseScript(script, "test.scn");
    if (!commands.ok()) {
        run.outcome = RunOutcome{2, 0, "parse error: " + commands.error()};
        return run;
    }
    out_.str({});
    run.outcome = runner_->Run(commands.value());
    run.output = out_.str();
    return run;
}

std::string ScriptTest::Get(std::string_view ref) {
    const ScriptRun run = Run("get " + std::string(ref));
    if (run.outcome.status != 0) return run.outcome.reason;
    // {"line": 1, "ref": "...", "value": V}
    const std::string marker = "\"value\": ";
    const std::size_t at = run.output.find(marker);
    if (at == std::string::npos) return "no output: " + run.output;
    // The last 2 characters dropped are the closing brace and the newline: `"value": 3}` plus
    // newline yields `3`.
    return run.output.substr(at + marker.size(), run.output.size() - at - marker.size() - 2);
}

}  // namespace runner::testing
