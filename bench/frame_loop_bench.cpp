// The frame loop's cost per behaviour update and per routine resume, with the
// heap allocations per frame in the steady state (expected: zero).

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/core/scene.h"

namespace {

constexpr int kCount = 10000;
constexpr float kDt = 1.0f / 60.0f;

struct Ticker : engine::BehaviourOf<Ticker> {
    long ticks = 0;
    void Update() override { ++ticks; }
};

struct Waiter : engine::BehaviourOf<Waiter> {
    long resumes = 0;
    engine::Routine Loop() {
        for (;;) {
            ++resumes;
            co_await engine::NextFrame();
        }
    }
};

// `allocated` is read as the loop ends, before the counters map below allocates its entries.
void Report(benchmark::State& state, long allocated) {
    const double frames = static_cast<double>(state.iterations());
    // Seconds per item, shown with an SI prefix ("3.6n" is 3.6 ns).
    state.counters["per_item"] =
        benchmark::Counter(frames * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
}

void BM_BehaviourUpdates(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < kCount; ++i) scene.CreateObject("o").AddBehaviour<Ticker>();
    scene.Step(kDt);  // Start runs in the first frame
    const long before = bench::allocations.load();
    for (auto _ : state) scene.Step(kDt);
    Report(state, bench::allocations.load() - before);
}

void BM_RoutineResumes(benchmark::State& state) {
    engine::Scene scene;
    engine::GameObject& o = scene.CreateObject("o");
    Waiter& w = o.AddBehaviour<Waiter>();
    for (int i = 0; i < kCount; ++i) w.StartRoutine(w.Loop());
    scene.Step(kDt);
    const long before = bench::allocations.load();
    for (auto _ : state) scene.Step(kDt);
    Report(state, bench::allocations.load() - before);
    benchmark::DoNotOptimize(w.resumes);
}

}  // namespace

BENCHMARK(BM_BehaviourUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutineResumes)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
