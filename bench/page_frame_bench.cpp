// Every page of the app run headless in its steady state: the time of a frame and the heap
// allocations per frame (expected: zero once a page has settled).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "app/tracking/brochure_dataset.h"
#include "bench/quiet_headless_app.h"
#include "content/main_scene.h"
#include "runner/headless/headless_app.h"
#include "runner/scenario/parser.h"
#include "runner/scenario/scenario_runner.h"

namespace {

// Popups and the preview pictures off, so every click lands; then the page is reached and
// left to settle (animations started, caches warm) before frames are counted.
constexpr const char* kSetup =
    "settings SkipPreview 1\nsettings basicExp 1\nsettings airportExp 1\nsettings parkExp 1\nsettings fieldExp 1\n"
    "frames 2\n";

struct Page {
    const char* name;
    const char* script;
};

const std::vector<Page>& Pages() {
    static const std::vector<Page> pages{
        {"main_menu", ""},
        {"how_to", "click UIController.howtoBtn\n"},
        {"preview", "click UIController.previewBtn\n"},
        {"scan", "click UIController.scanBtn\n"},
        {"airport_sunny", "click UIController.scanBtn\ntarget brochure_c 3\nuntil MainController.page == airport within 2\n"},
        {"airport_dust",
         "click UIController.scanBtn\ntarget brochure_c 3\nuntil MainController.page == airport within 2\n"
         "set MainController.changingCell/ChangeStatusSlider.enabled false\nset MainController.weather dust\n"},
        {"park", "click UIController.scanBtn\ntarget brochure_d 3\nuntil MainController.page == park within 2\n"},
        {"field", "click UIController.scanBtn\ntarget brochure_g 3\nuntil MainController.page == field within 2\n"},
        {"off_target",
         "click UIController.scanBtn\ntarget brochure_c 3\nuntil MainController.page == airport within 2\n"
         "target brochure_c 0\n"},
    };
    return pages;
}

std::vector<runner::Command> Parse(const std::string& text) {
    runner::Result<std::vector<runner::Command>> commands = runner::ParseScript(text, "page");
    if (!commands.ok()) {
        std::fprintf(stderr, "%s\n", commands.error().c_str());
        std::abort();
    }
    return std::move(commands.value());
}

void BM_PageFrame(benchmark::State& state, const Page& page) {
    runner::HeadlessConfig config;
    // The brochure's targets, as the program gives the simulated tracker, so pages open.
    config.trackerDataSets = {app::BrochureDataSet()};
    std::unique_ptr<runner::HeadlessApp> app = bench::CreateQuietApp(state, config, "page");
    if (!app) return;
    std::ostringstream out;
    runner::ScenarioRunner runner(*app, content::BuildMainScene, out);
    runner::RunOutcome outcome = runner.Run(Parse(std::string(kSetup) + page.script + "seconds 5\n"));
    if (outcome.status != 0) {
        state.SkipWithError(("line " + std::to_string(outcome.line) + ": " + outcome.reason).c_str());
        return;
    }
    const long before = bench::allocations.load();
    for (auto _ : state) app->RunFrame();
    // Read before anything below allocates (the counters map does).
    const long allocated = bench::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    app.reset();
    std::filesystem::remove_all(*config.dataDir);
}

const bool kRegistered = [] {
    for (const Page& page : Pages()) {
        benchmark::RegisterBenchmark(page.name, BM_PageFrame, page)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
