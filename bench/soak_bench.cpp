// The soak: the whole app run headless through a fixed number of rounds of everything a
// user does (menus, the preview, every page through both weather ends), reporting memory at
// the start and at the end. Growth between them is a leak or an unbounded cache; a round
// that stops (a click that cannot land) fails the benchmark.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "bench/quiet_headless_app.h"
#include "content/main_scene.h"
#include "runner/headless/headless_app.h"
#include "runner/scenario/parser.h"
#include "runner/scenario/scenario_runner.h"

namespace {

constexpr int kRounds = 100;

struct Memory {
    double residentMb = 0.0;
    double heapMb = 0.0;
};

Memory Measure() {
    Memory m;
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    m.residentMb = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
    m.heapMb = static_cast<double>(mallinfo2().uordblks) / (1 << 20);
    return m;
}

std::vector<runner::Command> Script(const char* name) {
    const std::filesystem::path file = std::filesystem::path(KELVARO_SOAK_DIR) / name;
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    runner::Result<std::vector<runner::Command>> commands = runner::ParseScript(text, file.string());
    if (!commands.ok()) {
        std::fprintf(stderr, "%s\n", commands.error().c_str());
        std::abort();
    }
    return std::move(commands.value());
}

void BM_Soak(benchmark::State& state) {
    const std::vector<runner::Command> setup = Script("soak_setup.scn");
    const std::vector<runner::Command> round = Script("soak_round.scn");
    for (auto _ : state) {
        runner::HeadlessConfig config;
        std::unique_ptr<runner::HeadlessApp> app = bench::CreateQuietApp(state, config, "soak");
        if (!app) return;
        std::ostringstream out;
        runner::ScenarioRunner runner(*app, content::BuildMainScene, out);
        runner::RunOutcome outcome = runner.Run(setup);
        // The first round builds what later rounds reuse (templates, caches), so memory is
        // measured from its end on.
        if (outcome.status == 0) outcome = runner.Run(round);
        const Memory start = Measure();
        const std::int64_t framesBefore = app->framesRun();
        for (int r = 1; r < kRounds && outcome.status == 0; ++r) outcome = runner.Run(round);
        const Memory end = Measure();
        if (outcome.status != 0) {
            std::string why = "round stopped at line " + std::to_string(outcome.line) + ": " + outcome.reason;
            for (const std::string& line : app->scene().log().lines()) why += "\n  " + line;
            state.SkipWithError(why.c_str());
            return;
        }
        state.counters["frames"] = static_cast<double>(app->framesRun() - framesBefore);
        state.counters["hours"] = static_cast<double>(app->scene().time().time) / 3600.0;
        state.counters["rss_start_MB"] = start.residentMb;
        state.counters["rss_end_MB"] = end.residentMb;
        state.counters["heap_start_MB"] = start.heapMb;
        state.counters["heap_end_MB"] = end.heapMb;
        app.reset();
        std::filesystem::remove_all(*config.dataDir);
    }
}

}  // namespace

BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
