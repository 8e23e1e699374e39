#pragma once
// Runs scenario scripts on a headless app holding the test scene, in a data folder of its
// own, and keeps what they print.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "runner/headless/headless_app.h"
#include "runner/scenario/scenario_runner.h"

namespace runner::testing {

struct ScriptRun {
    RunOutcome outcome;
    std::string output;  // standard output of the run
};

class ScriptTest : public ::testing::Test {
protected:
    ScriptTest();
    ~ScriptTest() override;

    // Parses and runs `script` on the test's app, created with `seed` at the first run. A
    // script that does not parse stops with status 2 at line 0.
    ScriptRun Run(std::string_view script, std::uint64_t seed = 1);

    // The value `get REF` prints, as JSON; the run's error when it stops.
    std::string Get(std::string_view ref);

    HeadlessApp& app() { return *app_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<HeadlessApp> app_;
    std::unique_ptr<ScenarioRunner> runner_;
    std::ostringstream out_;
};

}  // namespace runner::testing
