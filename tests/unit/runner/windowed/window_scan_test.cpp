// The app in a real window on a virtual display (run under Xvfb), as a user meets it: a click
// on "Scan the brochure" through SDL's own events, key 1 to bring page 1 before the demo
// camera, and the OpenCV tracker recognising it; then the page taken away and the diorama
// left in off-target mode.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/core/main_controller.h"
#include "app/ui/ui_controller.h"
#include "content/main_scene.h"
#include "engine/core/scene.h"
#include "engine/platform/settings_service.h"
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

        PressKey(SDLK_0);
        EXPECT_TRUE(frameUntil([&] { return controller->offTarget; })) << "taking the page away kept it on target";
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

}  // namespace
}  // namespace runner
