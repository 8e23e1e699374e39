// Costs of headless rendering at a phone's screen size (1080 x 1920): one frame whose camera
// clears the screen through the null backend, and the screenshot path (read-back of the
// screen into an RGB texture, PNG encoding) with its decoding.

#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/platform/screen_service.h"
#include "engine/render/camera.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_system.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A screen with a gradient, so PNG compression has realistic work to do.
void Paint(engine::RenderTarget& target) {
    auto& pixels = target.mutablePixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::size_t p = i / 4;
        pixels[i] = static_cast<std::uint8_t>(p % static_cast<std::size_t>(kWidth) * 255 / kWidth);
        pixels[i + 1] = static_cast<std::uint8_t>(p / static_cast<std::size_t>(kWidth) * 255 / kHeight);
        pixels[i + 2] = static_cast<std::uint8_t>(p * 7 % 256);
        pixels[i + 3] = 255;
    }
}

void BM_HeadlessFrameWithOneCamera(benchmark::State& state) {
    engine::Scene scene;
    scene.log().SetEcho(false);
    scene.Service<engine::ScreenService>().screen().SetSize(kWidth, kHeight);
    scene.CreateObject("Main Camera").AddBehaviour<engine::Camera>();
    for (auto _ : state) scene.Step(1.0f / 60.0f);
}
BENCHMARK(BM_HeadlessFrameWithOneCamera)->Unit(benchmark::kMicrosecond);

void BM_ScreenshotReadBackAndEncode(benchmark::State& state) {
    engine::RenderTarget screen(kWidth, kHeight);
    Paint(screen);
    std::size_t bytes = 0;
    for (auto _ : state) {
        engine::Texture shot(kWidth, kHeight, engine::TextureFormat::rgb24);
        shot.ReadPixels(screen, {0, 0, kWidth, kHeight}, 0, 0);
        bytes = engine::EncodePng(shot).bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ScreenshotReadBackAndEncode)->Unit(benchmark::kMillisecond);

void BM_ScreenshotDecode(benchmark::State& state) {
    engine::RenderTarget screen(kWidth, kHeight);
    Paint(screen);
    engine::Texture shot(kWidth, kHeight, engine::TextureFormat::rgb24);
    shot.ReadPixels(screen, {0, 0, kWidth, kHeight}, 0, 0);
    const std::vector<std::uint8_t> png = engine::EncodePng(shot).bytes;
    for (auto _ : state) benchmark::DoNotOptimize(engine::DecodePng(png).texture);
}
BENCHMARK(BM_ScreenshotDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
