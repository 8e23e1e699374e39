// The screenshot's costs at a phone's screen size (1080 x 1920 RGB): the PNG encoders
// compared on a picture that looks like a camera frame with a diorama in front, and the
// app's frame times around a picture taken (the frame of the picture and the ones after
// against the median frame), with the encoding and writing on the capture's worker.
//
// Encoders: libpng at its defaults; libpng at fast settings (zlib level 1, "sub" filter,
// Z_RLE); libspng at the same fast settings; libdeflate at level 1 with a small PNG writer
// ("sub" filter); the picture saver's encoder, libpng's fast settings in strips deflated on
// 1, 2 and 4 threads and joined into one stream (its time is the wall-clock time).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <libdeflate.h>
#include <png.h>
#include <spng.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "app/core/main_controller.h"
#include "app/tracking/brochure_dataset.h"
#include "bench/offscreen_gl.h"
#include "content/main_scene.h"
#include "engine/ar/simulated_tracker.h"
#include "engine/ar/tracker_service.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder_service.h"
#include "engine/platform/gallery_service.h"
#include "engine/platform/screen_service.h"
#include "engine/platform/settings_service.h"
#include "engine/gl/offscreen_gl_backend.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_system.h"
#include "engine/render/png_strip_encoder.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Sensor noise over a soft gradient of a room (the camera image), and a diorama in the
// lower half: flat-shaded boxes and a disc with gradients of their own, as the GL backend
// draws them.
engine::Texture CameraFrameWithDiorama() {
    engine::Texture picture(kWidth, kHeight, engine::TextureFormat::rgb24, "bench");
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 3);
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 4.0f);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float fx = static_cast<float>(x) / kWidth;
            const float fy = static_cast<float>(y) / kHeight;
            float r = 150 + 60 * fx - 40 * fy + 12 * std::sin(fx * 9 + fy * 4);
            float g = 130 + 30 * fy + 10 * std::sin(fy * 13);
            float b = 110 + 50 * (1 - fx) * fy;
            const float dx = fx - 0.5f;
            const float dy = fy - 0.65f;
            if (dx * dx + dy * dy * 0.3f < 0.06f) {  // the diorama's ground disc
                r = 90 + 40 * fy;
                g = 150 + 50 * fx;
                b = 60;
            } else if (std::abs(dx + 0.15f) < 0.08f && std::abs(dy + 0.05f) < 0.06f) {  // a house
                r = 200 - 60 * fx;
                g = 80;
                b = 70 + 30 * fy;
            } else {
                r += noise(random);
                g += noise(random);
                b += noise(random);
            }
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3];
            p[0] = static_cast<std::uint8_t>(std::clamp(r, 0.0f, 255.0f));
            p[1] = static_cast<std::uint8_t>(std::clamp(g, 0.0f, 255.0f));
            p[2] = static_cast<std::uint8_t>(std::clamp(b, 0.0f, 255.0f));
        }
    }
    picture.SetRawData(px);
    return picture;
}

const engine::Texture& Picture() {
    static const engine::Texture picture = CameraFrameWithDiorama();
    return picture;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

std::vector<std::uint8_t> LibpngEncode(const engine::Texture& picture, bool fast) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, WriteToVector, nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (fast) {
        png_set_compression_level(png, 1);
        png_set_compression_strategy(png, Z_RLE);
        png_set_filter(png, 0, PNG_FILTER_SUB);
    }
    png_write_info(png, info);
    const std::uint8_t* rows = picture.rawData().data();
    for (int y = kHeight - 1; y >= 0; --y)
        png_write_row(png, const_cast<png_bytep>(rows + static_cast<std::size_t>(y) * kWidth * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::uint8_t> SpngEncode(const engine::Texture& picture) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_STRATEGY, Z_RLE);
    spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
    spng_ihdr ihdr{};
    ihdr.width = kWidth;
    ihdr.height = kHeight;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(ctx, &ihdr);
    // spng takes the top row first; the texture holds the bottom row first.
    std::vector<std::uint8_t> flipped(picture.rawData().size());
    const std::size_t row = static_cast<std::size_t>(kWidth) * 3;
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                    picture.rawData().data() + static_cast<std::size_t>(kHeight - 1 - y) * row, row);
    std::vector<std::uint8_t> out;
    if (spng_encode_image(ctx, flipped.data(), flipped.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
        std::size_t size = 0;
        int error = 0;
        void* buffer = spng_get_png_buffer(ctx, &size, &error);
        out.assign(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + size);
        std::free(buffer);
    }
    spng_ctx_free(ctx);
    return out;
}

// libdeflate's level 1: close to level 6 in size on camera pictures at a fraction of the time.
constexpr int fastCompressionLevel = 1;

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data.
    const std::uint32_t crc = libdeflate_crc32(0, out.data() + typeAt, 4 + data.size());
    AppendBigEndian(out, crc);
}


// libdeflate with a small PNG writer: rows filtered with "sub", one IDAT chunk.
std::vector<std::uint8_t> LibdeflateEncode(const engine::Texture& texture) {
    engine::PngEncodeResult result;
    if (texture.width() == 0 || texture.height() == 0) {
        result.error = "PNG encoding failed: the texture has no pixels";
        return {};
    }
    const std::size_t w = static_cast<std::size_t>(texture.width());
    const std::size_t h = static_cast<std::size_t>(texture.height());
    const std::size_t channels = static_cast<std::size_t>(engine::BytesPerPixel(texture.format()));
    const std::size_t rowBytes = w * channels;
    const std::span<const std::uint8_t> pixels = texture.rawData();

    std::vector<std::uint8_t> filtered((rowBytes + 1) * h);
    for (std::size_t y = 0; y < h; ++y) {
        // PNG stores the top row first, the texture the bottom row first.
        const std::uint8_t* src = pixels.data() + (h - 1 - y) * rowBytes;
        std::uint8_t* dst = filtered.data() + y * (rowBytes + 1);
        dst[0] = 1;  // filter type "sub"
        std::memcpy(dst + 1, src, channels);
        for (std::size_t i = channels; i < rowBytes; ++i)
            dst[1 + i] = static_cast<std::uint8_t>(src[i] - src[i - channels]);
    }

    libdeflate_compressor* compressor = libdeflate_alloc_compressor(fastCompressionLevel);
    if (compressor == nullptr) {
        result.error = "PNG encoding failed: out of memory for the compressor";
        return {};
    }
    std::vector<std::uint8_t> idat(libdeflate_zlib_compress_bound(compressor, filtered.size()));
    const std::size_t idatSize =
        libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), idat.data(), idat.size());
    libdeflate_free_compressor(compressor);
    if (idatSize == 0) {
        result.error = "PNG encoding failed: the pixels could not be compressed";
        return {};
    }
    idat.resize(idatSize);

    std::vector<std::uint8_t>& out = result.bytes;
    out.reserve(idatSize + 64);
    out.insert(out.end(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(w));
    AppendBigEndian(header, static_cast<std::uint32_t>(h));
    const std::uint8_t colourType = channels == 4 ? 6 : 2;  // RGBA or RGB
    header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits, deflate, adaptive filters, no interlace
    AppendChunk(out, "IHDR", header);
    AppendChunk(out, "IDAT", idat);
    AppendChunk(out, "IEND", {});
    return result.bytes;
}


template <typename Encode>
void Measure(benchmark::State& state, Encode encode) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = encode(Picture()).size();
        benchmark::DoNotOptimize(bytes);
    }
    if (bytes == 0) state.SkipWithError("the encoder failed");
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

void BM_PngEncode_LibpngDefaults(benchmark::State& state) {
    Measure(state, [](const engine::Texture& t) { return LibpngEncode(t, false); });
}
void BM_PngEncode_LibpngFast(benchmark::State& state) {
    Measure(state, [](const engine::Texture& t) { return LibpngEncode(t, true); });
}
void BM_PngEncode_LibspngFast(benchmark::State& state) { Measure(state, SpngEncode); }
void BM_PngEncode_LibdeflateWriter(benchmark::State& state) { Measure(state, LibdeflateEncode); }
// libpng at the fast settings, the engine's single-threaded encoder.
void BM_PngEncode_App(benchmark::State& state) {
    Measure(state, [](const engine::Texture& t) { return engine::EncodePng(t).bytes; });
}
// The picture saver's encoder: the same settings in strips deflated on `range(0)` threads.
void BM_PngEncode_Strips(benchmark::State& state) {
    const auto threads = static_cast<unsigned>(state.range(0));
    Measure(state, [threads](const engine::Texture& t) { return engine::EncodePngInStrips(t, threads).bytes; });
}
BENCHMARK(BM_PngEncode_LibpngDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode_LibpngFast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode_LibspngFast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode_LibdeflateWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode_App)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode_Strips)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The app at 1080 x 1920 on the scan screen with the airport on its page, the saves in the
// background, as in the window: each
// iteration runs 30 frames, takes a picture in the tenth, and reports the median frame, the
// picture's frame and the slowest of the five after it (as ratios to the median too), and
// for scale the slowest of five frames far from any picture (quiet_ratio).
// Headless, the frames draw nothing and the picture is drawn by the offscreen GL backend;
// drawn, every frame is drawn with GL into the screen's target as the window draws it
// (glFinish standing in for the swap) and the picture with the same backend.
void FramesAroundAScreenshot(benchmark::State& state, bool drawn, int iterationsToSkip) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("kelvaro_shot_bench_" + std::to_string(::getpid()));
    double median = 0, shot = 0, after = 0, quiet = 0;
    {
        engine::gl::OffscreenGlBackend pictures;
        bench::OffscreenGl gl;
        if (drawn) {
            gl = bench::CreateOffscreenGl(state);
            if (gl.backend == nullptr) return;
        } else if (!pictures.Ready()) {
            state.SkipWithError(("no GL for the picture: " + pictures.problem()).c_str());
            return;
        }
        engine::Scene scene;
        scene.log().SetEcho(false);
        scene.Service<engine::DataFolderService>().SetPath(root);
        scene.Service<engine::SettingsService>().store().SetInt("SkipPreview", 1);
        scene.Service<engine::ScreenService>().screen().SetSize(kWidth, kHeight);
        scene.Service<engine::GalleryService>().SetSavesInBackground(true);
        auto simulated = std::make_unique<engine::SimulatedTracker>(scene, std::vector{app::BrochureDataSet()});
        engine::SimulatedTracker& tracker = *simulated;
        scene.Service<engine::TrackerService>().Use(std::move(simulated));
        content::BuildMainScene(scene);
        auto* controller = scene.FindFirst<app::MainController>();
        auto step = [&] {
            scene.Step(1.0f / 60.0f);
            if (drawn) glFinish();
        };
        // Where pictures are taken: the scan screen, the airport grown on its page.
        scene.Step(1.0f / 60.0f);
        tracker.ReportStarted();
        scene.Step(1.0f / 60.0f);
        scene.FindObject("btn_Scan")->GetBehaviour<engine::Button>()->Press();
        scene.Step(1.0f / 60.0f);
        tracker.SetStatus("brochure_c", 3);
        for (int i = 0; i < 240; ++i) scene.Step(1.0f / 60.0f);
        if (controller->page != app::pageStatus::airport) {
            state.SkipWithError("the airport did not come up");
            return;
        }
        // Drawn from here on: the way there is not what is measured.
        engine::RenderSystem& render = scene.Service<engine::RenderSystem>();
        if (drawn) {
            gl.backend->SetPresentedTarget(&render.screenTarget());
            render.SetBackend(std::move(gl.backend));
        } else {
            render.SetPictureBackend(&pictures);
        }
        for (int i = 0; i < 30; ++i) step();
        std::vector<double> frames, shots, afters, quiets;
        int skipped = 0;
        for (auto _ : state) {
            std::vector<double> times;
            for (int i = 0; i < 30; ++i) {
                const auto start = std::chrono::steady_clock::now();
                if (i == 10) controller->Screenshot();
                step();
                times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                    .count());
            }
            // The first pictures make the picture's GL targets.
            if (skipped++ < iterationsToSkip) continue;
            shots.push_back(times[10]);
            afters.push_back(*std::max_element(times.begin() + 11, times.begin() + 16));
            quiets.push_back(*std::max_element(times.begin() + 22, times.begin() + 27));
            frames.insert(frames.end(), times.begin(), times.end());
        }
        auto middle = [](std::vector<double> v) {
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        median = middle(frames);
        shot = middle(shots);
        after = middle(afters);
        quiet = middle(quiets);
        render.SetPictureBackend(nullptr);
    }
    fs::remove_all(root);
    state.counters["median_frame_ms"] = median;
    state.counters["picture_frame_ms"] = shot;
    state.counters["slowest_after_ms"] = after;
    state.counters["picture_ratio"] = shot / median;
    state.counters["after_ratio"] = after / median;
    state.counters["quiet_ratio"] = quiet / median;
}
void BM_FramesAroundAScreenshot_Headless(benchmark::State& state) { FramesAroundAScreenshot(state, false, 1); }
void BM_FramesAroundAScreenshot_Drawn(benchmark::State& state) { FramesAroundAScreenshot(state, true, 1); }
BENCHMARK(BM_FramesAroundAScreenshot_Headless)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_FramesAroundAScreenshot_Drawn)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
