#pragma once
// A headless app for a benchmark: on a fresh data folder of its own under /tmp (removed by
// the caller), its log kept off the console.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "runner/headless/headless_app.h"

namespace bench {

// Sets `config`'s data folder to a new "/tmp/kelvaro-<name>-..." folder. Without an app in
// the result, `state` has been skipped with the reason.
inline std::unique_ptr<runner::HeadlessApp> CreateQuietApp(benchmark::State& state, runner::HeadlessConfig& config,
                                                           const char* name) {
    std::string pattern = std::string("/tmp/kelvaro-") + name + "-XXXXXX";
    config.dataDir = mkdtemp(pattern.data());
    std::string problem;
    std::unique_ptr<runner::HeadlessApp> app = runner::HeadlessApp::Create(config, problem);
    if (!app) {
        state.SkipWithError(problem.c_str());
        return nullptr;
    }
    app->scene().log().SetEcho(false);
    return app;
}

}  // namespace bench
