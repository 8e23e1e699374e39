// The app in a real window on a virtual display (run under Xvfb), as a user meets it: a click
// on "Scan the brochure" through SDL's own events, key 1 to bring page 1 before the demo
// camera, and the OpenCV tracker recognising it; a picture taken with the screenshot button;
// then the page taken away and the diorama left in off-target mode.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "app/core/main_controller.h"
#include "app/ui/ui_controller.h"
#include "content/main_scene.h"
#include "engine/core/scene.h"
#include "engine/platform/screen_service.h"
#include "engine/platform/settings_service.h"
#include "engine/render/png_codec.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "runner/services/front_end_services.h"
#include "runner/windowed/windowed_app.h"
#include "runner/windowed/windowed_front_end.h"

namespace runner {
namespace {

// How long the window may take, in wall-clock time: the demo camera runs in real time and the
// machine may be busy. Far above what a user waits (well under a second), so only a broken
// path fails it.
constexpr std::chrono::seconds kPatience{20};

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// A left click at the centre of `control`, in the window's coordinates.
void ClickAt(const engine::GameObject& control) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    const engine::Vec2 centre = engine::UIRect::ScreenRectOf(control).center();
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(centre.x * static_cast<float>(windowWidth) / static_cast<float>(drawableWidth));
    e.button.y = static_cast<int>((static_cast<float>(drawableHeight) - centre.y) * static_cast<float>(windowHeight) /
                                  static_cast<float>(drawableHeight));
    e.type = SDL_MOUSEBUTTONDOWN;
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
}

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

// The standard deviation of the picture's grey levels, 0 to 1.
float GreySpread(const engine::Texture& picture) {
    double sum = 0.0, squares = 0.0;
    const int n = picture.width() * picture.height();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const engine::Color c = picture.GetPixel(x, y);
            const double grey = static_cast<double>(c.r + c.g + c.b) / 3.0;
            sum += grey;
            squares += grey * grey;
        }
    }
    const double mean = sum / n;
    return static_cast<float>(std::sqrt(std::max(0.0, squares / n - mean * mean)));
}

void PressKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Push(e);
}

TEST(WindowScan, ClickingScanAndShowingPage1PutsTheAirportOnThePage) {
    WindowError error;
    auto front = WindowedFrontEnd::Open({"Kelvaro AR window test", 540, 960, std::nullopt}, error);
    if (front == nullptr) GTEST_SKIP() << "no window here: " << WindowErrorLine(error);
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("kelvaro-window-scan-" + std::to_string(getpid()));
    {
        engine::Scene scene;
        scene.log().SetEcho(false);
        front->Attach(scene);
        const InstalledServices services = InstallFrontEndServices(scene, {dataDir, FrontEnd::windowed, "demo", {}});
        ASSERT_NE(services.demo, nullptr) << "the demo camera did not open";
        for (const char* key : {"SkipPreview", "basicExp", "airportExp"}) {
            scene.Service<engine::SettingsService>().store().SetInt(key, 1);
        }
        content::BuildMainScene(scene);
        auto* controller = scene.FindFirst<app::MainController>();
        auto* menu = scene.FindFirst<app::UIController>();

        const auto frameUntil = [&](const std::function<bool()>& done) {
            const auto deadline = std::chrono::steady_clock::now() + kPatience;
            while (!done() && std::chrono::steady_clock::now() < deadline) {
                if (!RunWindowFrame(*front, scene, services.demo)) return false;
            }
            return done();
        };
        int frames = 0;
        ASSERT_TRUE(frameUntil([&] { return ++frames > 3; }));

        ClickAt(menu->scanBtn->object());
        ASSERT_TRUE(frameUntil([&] { return !menu->mainCell->activeSelf(); })) << "the click did not reach the menu";
        PressKey(SDLK_1);
        ASSERT_TRUE(frameUntil([&] { return controller->page == app::pageStatus::airport; }))
            << "page 1 was not recognised";
        RunWindowFrame(*front, scene, services.demo);
        ASSERT_TRUE(controller->pageCell);
        EXPECT_EQ(controller->pageCell->transform().parent()->object().name(), "brochure_c");
        EXPECT_EQ(scene.Service<engine::SettingsService>().store().GetInt("page1"), 1);

        // The screenshot button: the picture comes out of the window's own frames, is saved
        // on the worker, and shows the camera image and the diorama.
        const std::size_t logged = scene.log().lines().size();
        ClickAt(*scene.FindObject("btn_Screenshot"));
        std::string saved;
        ASSERT_TRUE(frameUntil([&] {
            const auto& lines = scene.log().lines();
            for (std::size_t i = logged; i < lines.size(); ++i)
                if (lines[i].starts_with("Screenshot: saved ")) saved = lines[i].substr(18);
            return !saved.empty();
        })) << "no picture was saved";
        const std::optional<std::string> bytes = ReadAll(dataDir / saved);
        ASSERT_TRUE(bytes.has_value());
        const engine::PngDecodeResult picture =
            engine::DecodePng({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
        ASSERT_NE(picture.texture, nullptr) << picture.error;
        const engine::Screen& screen = scene.Service<engine::ScreenService>().screen();
        EXPECT_EQ(picture.texture->width(), screen.width());
        EXPECT_EQ(picture.texture->height(), screen.height());
        EXPECT_GT(GreySpread(*picture.texture), 0.05f) << "the picture is flat";

        PressKey(SDLK_0);
        EXPECT_TRUE(frameUntil([&] { return controller->offTarget; })) << "taking the page away kept it on target";
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

}  // namespace
}  // namespace runner
