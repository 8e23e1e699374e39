// The screenshot drawn for real with OpenGL ES: as a headless run takes it (the frames drawn
// by the null backend, the picture by the offscreen GL one) and as the window does (every
// frame drawn with GL, the picture copied out of the frame's own render), the picture is the
// frame without its UI under the weather's overlay, and both copies match.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/core/capture_controller.h"
#include "engine/gl/egl_context.h"
#include "engine/gl/gl_render_backend.h"
#include "engine/gl/offscreen_gl_backend.h"
#include "engine/platform/clock_service.h"
#include "engine/platform/data_folder_service.h"
#include "engine/platform/fixed_clock.h"
#include "engine/platform/gallery_service.h"
#include "engine/platform/screen_service.h"
#include "engine/render/camera.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

// The GL contexts outlive the scene, as in the front ends.
struct ContextsFirst {
    engine::gl::OffscreenGlBackend pictures;  // headless: the pictures' backend
    std::unique_ptr<engine::gl::EglContext> windowContext;  // windowed: the frames' context
};

struct Rgb {
    int r, g, b;
};

// The parameter: drawn as in the window.
class CapturePictureTest : public ContextsFirst, public AppFixture, public ::testing::TestWithParam<bool> {
protected:
    CapturePictureTest() : root_(fs::temp_directory_path() / ("kelvaro_capture_gl_" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        scene.Service<engine::DataFolderService>().SetPath(root_ / "data");
        scene.Service<engine::GalleryService>().SetPicturesRoot(root_ / "Pictures");
        scene.Service<engine::ClockService>().Use(
            std::make_unique<engine::FixedClock>(engine::LocalDateTime{2027, 2, 3, 7, 5, 9}));
        scene.Service<engine::ScreenService>().screen().SetSize(180, 320);
    }
    ~CapturePictureTest() override { fs::remove_all(root_); }

    void SetUp() override {
        // The airport grown on its page, the scan screen's buttons over it.
        scene.Service<engine::SettingsService>().store().SetInt("airportExp", 1);
        StartScanning();
        See("brochure_c", 3);
        Frames(200);
        ASSERT_EQ(controller->page, pageStatus::airport);
        DisableSlider();

        engine::RenderSystem& render = scene.Service<engine::RenderSystem>();
        if (GetParam()) {
            std::string error;
            windowContext = engine::gl::EglContext::CreateSurfaceless(error);
            std::unique_ptr<engine::gl::GlRenderBackend> backend;
            if (windowContext != nullptr) backend = engine::gl::GlRenderBackend::Create(error);
            if (backend == nullptr) GTEST_SKIP() << "no OpenGL ES renderer: " << error;
            render.SetBackend(std::move(backend));
        } else {
            if (!pictures.Ready()) GTEST_SKIP() << "no OpenGL ES renderer: " << pictures.problem();
            render.SetPictureBackend(&pictures);
        }
    }

    // The whole screen as the main camera draws it now, top row first; without the UI layer's
    // canvases when `withUi` is false.
    std::vector<Rgb> Frame(bool withUi) {
        std::vector<engine::Canvas*> hidden;
        const int ui = scene.layers().NameToLayer("UI");
        if (!withUi) {
            for (engine::Canvas* canvas : scene.FindAll<engine::Canvas>()) {
                if (canvas->object().layer() == ui && canvas->enabled()) {
                    canvas->SetEnabled(false);
                    hidden.push_back(canvas);
                }
            }
        }
        engine::RenderSystem& render = scene.Service<engine::RenderSystem>();
        // The main camera alone: in the window the compositing camera is still on until the
        // frame after the picture, drawing into the picture's target.
        engine::RenderBackend& backend = GetParam() ? render.backend() : pictures;
        backend.Render(*scene.FindFirst<engine::Camera>(), render.screenTarget());
        for (engine::Canvas* canvas : hidden) canvas->SetEnabled(true);
        const engine::RenderTarget& screen = render.screenTarget();
        std::vector<Rgb> rgb;
        for (int y = screen.height() - 1; y >= 0; --y) {
            for (int x = 0; x < screen.width(); ++x) {
                const std::size_t at = static_cast<std::size_t>(y * screen.width() + x) * 4;
                const std::uint8_t* p = &screen.pixels()[at];
                rgb.push_back({p[0], p[1], p[2]});
            }
        }
        return rgb;
    }

    // The saved picture, top row first; both copies must be byte for byte the same.
    std::vector<Rgb> Saved(const char* name) {
        auto read = [](const fs::path& file) {
            std::ifstream in(file, std::ios::binary);
            return std::string{std::istreambuf_iterator<char>(in), {}};
        };
        const std::string bytes = read(root_ / "data" / name);
        EXPECT_EQ(bytes, read(root_ / "Pictures" / "ARKelvaro" / name));
        const engine::PngDecodeResult png =
            engine::DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        if (png.texture == nullptr) {
            ADD_FAILURE() << name << ": " << png.error;
            return {};
        }
        const engine::Texture& t = *png.texture;
        std::vector<Rgb> rgb;
        for (int y = t.height() - 1; y >= 0; --y) {
            for (int x = 0; x < t.width(); ++x) {
                const engine::Color c = t.GetPixel(x, y);
                rgb.push_back({static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                               static_cast<int>(c.b * 255 + 0.5f)});
            }
        }
        return rgb;
    }

    fs::path root_;
};

int Difference(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The overlay of the weather blended over the frame as the compositing camera draws it.
Rgb UnderOverlay(const Rgb& p, const engine::Color& overlay) {
    auto blend = [&](int c, float o) {
        return static_cast<int>(std::lround(static_cast<float>(c) * (1.0f - overlay.a) + o * 255.0f * overlay.a));
    };
    return {blend(p.r, overlay.r), blend(p.g, overlay.g), blend(p.b, overlay.b)};
}

TEST_P(CapturePictureTest, ThePictureIsTheFrameWithoutItsUiUnderTheWeathersOverlay) {
    CaptureController& capture = *controller->captureController;
    struct Case {
        weatherStatus weather;
        const char* name;
        engine::GameObject* overlay;
    };
    const std::vector<Case> cases = {
        {weatherStatus::sunny, "20270203-070509.png", capture.overlaySunny.Get()},
        {weatherStatus::dust, "20270203-070509-2.png", capture.overlayDust.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->weather = c.weather;
        // In the window the picture is the render of the frame the button is pressed in.
        if (GetParam()) {
            controller->Screenshot();
            Frames(1);
        }
        const std::vector<Rgb> withUi = Frame(true);
        const std::vector<Rgb> withoutUi = Frame(false);
        if (!GetParam()) controller->Screenshot();
        Frames(2);
        const std::vector<Rgb> picture = Saved(c.name);
        ASSERT_EQ(picture.size(), withoutUi.size());

        const engine::Color overlay = c.overlay->GetBehaviour<engine::Image>()->color;
        int worst = 0;
        int uiPixels = 0;
        int uiPixelsInPicture = 0;
        for (std::size_t i = 0; i < picture.size(); ++i) {
            worst = std::max(worst, Difference(picture[i], UnderOverlay(withoutUi[i], overlay)));
            if (Difference(withUi[i], withoutUi[i]) > 24) {
                ++uiPixels;
                if (Difference(picture[i], UnderOverlay(withUi[i], overlay)) <= 2) ++uiPixelsInPicture;
            }
        }
        EXPECT_LE(worst, 2);
        // The scan screen's buttons and guide are on the screen, and none of them in the picture.
        EXPECT_GT(uiPixels, static_cast<int>(picture.size() / 50));
        EXPECT_EQ(uiPixelsInPicture, 0);
        // The overlay really tints the picture: it is not the bare frame.
        int tinted = 0;
        for (std::size_t i = 0; i < picture.size(); ++i) tinted += Difference(picture[i], withoutUi[i]) > 3;
        EXPECT_GT(tinted, static_cast<int>(picture.size() / 2));
    }
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndWindowed, CapturePictureTest, ::testing::Bool(),
                         [](const auto& drawn) { return drawn.param ? "Windowed" : "Headless"; });

}  // namespace
}  // namespace app::testing
