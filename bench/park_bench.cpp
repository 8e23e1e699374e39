// The park page, headless and drawn: the app's main scene with the park open and the
// slider held on a clear day, run for two minutes of frames first so that every spawn slot
// has had its people out. Reports the time per frame (median and worst) with the park (and without any page,
// to tell the park's share), the people on the stage, the heap allocations in frames in
// which nobody arrives or leaves, and with the GL backend the draw calls per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/main_controller.h"
#include "app/scenes/park/park_scene.h"
#include "app/tracking/brochure_dataset.h"
#include "app/ui/change_status_slider.h"
#include "bench/allocation_counter.h"
#include "content/main_scene.h"
#include "engine/ar/simulated_tracker.h"
#include "engine/ar/tracker_service.h"
#include "engine/core/scene.h"
#include "engine/gl/egl_context.h"
#include "engine/gl/gl_render_backend.h"
#include "engine/platform/screen_service.h"
#include "engine/render/render_system.h"

namespace {

// Builds the main scene and steps it at a fixed 60 Hz, timing each step with the steady clock. The
// scene is warmed up before the benchmark loop, so neither construction nor settling enters the
// figures. One benchmark iteration is a whole batch of frames; the results per frame are worked
// out here and reported as counters. The headless runs share one routine, while the drawn run
// builds its own setup because the GL backend has to be in place before the park opens.
constexpr float kDt = 1.0f / 60.0f;
// 7200 steps, two minutes of scene time however fast they run.
constexpr int kWarmFrames = 120 * 60;
constexpr int kFrames = 1200;

// Owns the scene; both pointers refer to objects inside it and are valid only while it lives. A
// null `park` tells the measuring code that no park was opened here.
struct App {
    engine::Scene scene;
    app::MainController* controller = nullptr;
    app::ParkScene* park = nullptr;

    // The tracker is put in place before the main scene is built. The page is set between two
    // steps, and the page's cells are read only after the second, once the scene has run a frame
    // with the new page.
    explicit App(bool openPark) {
        scene.log().SetEcho(false);
        scene.Service<engine::TrackerService>().Use(std::make_unique<engine::SimulatedTracker>(scene, std::vector{app::BrochureDataSet()}));
        content::BuildMainScene(scene);
        controller = scene.FindFirst<app::MainController>();
        scene.Step(kDt);
        if (!openPark) return;
        controller->page = app::pageStatus::park;
        scene.Step(kDt);
        controller->changingCell->GetBehaviour<app::ChangeStatusSlider>()->SetEnabled(false);
        park = controller->pageCell->GetBehaviour<app::ParkScene>();
    }
};

// Takes a copy because sorting reorders it. An even count gives the upper of the two middle
// values: 1200 times yield the sorted entry at index 600.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Milliseconds per frame over kFrames frames; for the park also the people and the
// allocations in frames where the tracked people stayed the same.
void RunHeadless(benchmark::State& state, bool openPark) {
    App a(openPark);
    for (int i = 0; i < kWarmFrames; ++i) a.scene.Step(kDt);
    std::vector<double> times;
    double people = 0.0;
    std::size_t mostPeople = 0;
    long quietAllocations = 0;
    int quietFrames = 0;
    for (auto _ : state) {
        // Median and maximum therefore describe the last iteration, while the people and
        // allocation sums run over all iterations.
        times.clear();
        for (int i = 0; i < kFrames; ++i) {
            const std::size_t before = a.park != nullptr ? a.park->randomPpls.size() : 0;
            // These pointers are only compared after the step, never dereferenced, so the step may
            // destroy the objects.
            const engine::GameObject* firstBefore =
                a.park != nullptr && !a.park->randomPpls.empty() ? a.park->randomPpls.front().Get() : nullptr;
            const engine::GameObject* lastBefore =
                a.park != nullptr && !a.park->randomPpls.empty() ? a.park->randomPpls.back().Get() : nullptr;
            const long allocationsBefore = bench::allocations.load();
            const auto t0 = std::chrono::steady_clock::now();
            a.scene.Step(kDt);
            const auto t1 = std::chrono::steady_clock::now();
            // Read before `times` grows, so the benchmark's own allocation is not counted.
            const long allocated = bench::allocations.load() - allocationsBefore;
            times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            if (a.park != nullptr) {
                people += static_cast<double>(a.park->randomPpls.size());
                mostPeople = std::max(mostPeople, a.park->randomPpls.size());
                const auto& now = a.park->randomPpls;
                // Size alone would miss one person leaving and another arriving in the same frame,
                // so both ends are compared too. An empty list that stays empty counts as the
                // same.
                const bool same = now.size() == before && (now.empty() || (now.front().Get() == firstBefore &&
                                                                           now.back().Get() == lastBefore));
                if (same) {
                    quietAllocations += allocated;
                    ++quietFrames;
                }
            }
        }
    }
    state.counters["ms_per_frame_median"] = Median(times);
    state.counters["ms_per_frame_max"] = times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
    if (a.park != nullptr) {
        // With people summed to 36000 over 1200 frames in one iteration, the mean is 30.
        state.counters["people_mean"] = people / static_cast<double>(times.size()) / static_cast<double>(state.iterations());
        state.counters["people_max"] = static_cast<double>(mostPeople);
        state.counters["allocs_per_quiet_frame"] =
            quietFrames > 0 ? static_cast<double>(quietAllocations) / quietFrames : 0.0;
    }
}

void BM_ParkFrameHeadless(benchmark::State& state) { RunHeadless(state, true); }
void BM_MenuFrameHeadless(benchmark::State& state) { RunHeadless(state, false); }

void BM_ParkFrameDrawn(benchmark::State& state) {
    std::string error;
    auto context = engine::gl::EglContext::CreateSurfaceless(error);
    if (context == nullptr) {
        state.SkipWithError(("no EGL context: " + error).c_str());
        return;
    }
    auto created = engine::gl::GlRenderBackend::Create(error);
    if (created == nullptr) {
        state.SkipWithError(("no GL backend: " + error).c_str());
        return;
    }
    // Taken before the move below empties `created`, to read the draw statistics later. `context`
    // is declared before the scene and so outlives it.
    engine::gl::GlRenderBackend* backend = created.get();
    // Built without the park, which opens only once screen size and backend are set; `a.park`
    // stays null.
    App a(false);
    a.scene.Service<engine::ScreenService>().screen().SetSize(1080, 1920);
    a.scene.Service<engine::RenderSystem>().SetBackend(std::move(created));
    a.controller->page = app::pageStatus::park;
    a.scene.Step(kDt);
    a.controller->changingCell->GetBehaviour<app::ChangeStatusSlider>()->SetEnabled(false);
    for (int i = 0; i < 60 * 30; ++i) a.scene.Step(kDt);
    const int frames = 300;
    std::vector<double> times;
    std::uint64_t draws = 0;
    for (auto _ : state) {
        times.clear();
        // The counter runs on across frames, so the difference gives this batch's draws.
        const std::uint64_t before = backend->stats().drawCalls;
        for (int i = 0; i < frames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            a.scene.Step(kDt);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        draws = backend->stats().drawCalls - before;
    }
    state.counters["ms_per_frame_median"] = Median(times);
    state.counters["draw_calls_per_frame"] = static_cast<double>(draws) / frames;
}

}  // namespace

// One iteration already holds the full batch of frames, and the fixed count keeps the library from
// repeating the long warm-up to find its own.
BENCHMARK(BM_ParkFrameHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrameHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParkFrameDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
