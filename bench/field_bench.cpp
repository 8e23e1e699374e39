// The field page's frame cost while every plant's vegetables fall at once: the headless
// app (the field's logic, its 30 vegetables' physics at the app's 1 ms step, and the
// rest of the app's frame) from the drop until they lie on the ground, with them lying
// there, and with none.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/core/main_controller.h"
#include "app/scenes/field/field_scene.h"
#include "app/tracking/brochure_dataset.h"
#include "app/scenes/field/plant_controller.h"
#include "app/ui/change_status_slider.h"
#include "content/main_scene.h"
#include "engine/ar/simulated_tracker.h"
#include "engine/ar/tracker_service.h"
#include "engine/core/scene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFallFrames = 30;  // half a second: the drop, the landing and the rolling

class FieldPage {
public:
    FieldPage() {
        scene.log().SetEcho(false);
        scene.Service<engine::TrackerService>().Use(std::make_unique<engine::SimulatedTracker>(scene, std::vector{app::BrochureDataSet()}));
        content::BuildMainScene(scene);
        auto* controller = scene.FindFirst<app::MainController>();
        scene.Step(kDt);
        controller->page = app::pageStatus::field;
        scene.Step(kDt);
        slider = controller->changingCell->GetBehaviour<app::ChangeStatusSlider>();
        slider->SetEnabled(false);
        field = controller->pageCell->GetBehaviour<app::FieldScene>();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) scene.Step(kDt);
    }
    // Clears the field in the red zone, then grows every plant again at the clear end.
    void Regrow() {
        slider->sliderVal = 0.1f;
        Run(4.0f);
        slider->sliderVal = 1.0f;
        Run(1.0f);
    }
    int Listed() const {
        int n = 0;
        for (const auto& plant : field->controllers) n += static_cast<int>(plant->vegis.size());
        return n;
    }

    engine::Scene scene;
    app::ChangeStatusSlider* slider = nullptr;
    app::FieldScene* field = nullptr;
};

void BM_FieldVegetablesFalling(benchmark::State& state) {
    FieldPage page;
    int vegetables = 0;
    for (auto _ : state) {
        state.PauseTiming();
        page.Regrow();
        vegetables = page.Listed();
        page.slider->sliderVal = 0.25f;  // past every plant's dying start: all drop in this frame
        state.ResumeTiming();
        for (int i = 0; i < kFallFrames; ++i) page.scene.Step(kDt);
    }
    // Items are frames: items_per_second is the falling frames' rate.
    state.SetItemsProcessed(state.iterations() * kFallFrames);
    state.counters["vegetables"] = vegetables;
}
BENCHMARK(BM_FieldVegetablesFalling)->Unit(benchmark::kMillisecond);

void BM_FieldVegetablesLying(benchmark::State& state) {
    FieldPage page;
    page.Regrow();
    page.slider->sliderVal = 0.25f;
    page.Run(2.0f);
    for (auto _ : state) page.scene.Step(kDt);
    state.counters["vegetables"] = page.Listed();
}
BENCHMARK(BM_FieldVegetablesLying)->Unit(benchmark::kMicrosecond);

// The same page with no vegetable at all: what the fall and the lying add is the
// difference.
void BM_FieldWithoutVegetables(benchmark::State& state) {
    FieldPage page;
    page.slider->sliderVal = 0.1f;
    page.Run(4.0f);
    page.slider->holdings = true;  // no regrowth at the clear side
    page.slider->sliderVal = 0.85f;
    page.Run(0.5f);
    for (auto _ : state) page.scene.Step(kDt);
    state.counters["vegetables"] = page.Listed();
}
BENCHMARK(BM_FieldWithoutVegetables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
