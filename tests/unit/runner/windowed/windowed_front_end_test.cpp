// The windowed front end's pieces that need no display: event translation and frame time,
// and the one that does, which must fail with a clear message where there is none.

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen_service.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "runner/windowed/event_translator.h"
#include "runner/windowed/frame_cap.h"
#include "runner/windowed/portrait_view.h"
#include "runner/windowed/frame_clock.h"
#include "runner/windowed/sdl_window.h"
#include "runner/windowed/windowed_front_end.h"

namespace runner {

namespace {

// Writes what reaches the input service's listeners as "id:phase@x,y" and "wheel:delta@x,y".
class Recorder final : public engine::PointerListener {
public:
    // Positions are written as whole pixels, so a test can compare complete strings with no float
    // tolerance. A phase that is neither down nor move is written as "up".
    bool OnPointer(const engine::PointerEvent& e) override {
        const char* phase = e.phase == engine::PointerPhase::down ? "down" : e.phase == engine::PointerPhase::move ? "move" : "up";
        seen.push_back(std::to_string(e.id) + ":" + phase + "@" + Point(e.position));
        return true;
    }
    bool OnWheel(const engine::WheelEvent& e) override {
        seen.push_back("wheel:" + std::to_string(static_cast<int>(e.delta)) + "@" + Point(e.position));
        return true;
    }
    // Holds entries in the order the listener heard them. Deliver clears it before each step, so a
    // test sees just the events of its own call.
    std::vector<std::string> seen;

private:
    // The casts drop the fraction instead of rounding, so the test inputs are chosen to land on
    // whole pixels.
    static std::string Point(engine::Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};

// SDL_Event is a union, so the coordinates must go into the member that matches the type: motion
// for moves, button for presses and releases. `which` names the mouse, and SDL_TOUCH_MOUSEID there
// marks an event SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}

// Finger coordinates are fractions of the window from 0 to 1, counted from the top left, unlike
// the mouse's, which are in window points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

class EventTranslatorTest : public testing::Test {
protected:
    EventTranslatorTest() {
        scene.log().SetEcho(false);
        input.AddListener(recorder, 0);
        // A high-DPI window: 200 x 100 points, 400 x 200 pixels.
        translator.SetSizes(200, 100, 400, 200);
    }

    // Translates the whole batch with the same time, 0.0, and then runs one frame, in which the
    // input service hands the queued events to the recorder. Clearing `seen` just before the step
    // leaves only what that frame delivered. Keys, quit and window changes go to `frame` instead
    // and are not part of the result.
    std::vector<std::string> Deliver(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) translator.Translate(e, 0.0, input, frame);
        recorder.seen.clear();
        scene.Step(1.0f / 60.0f);
        return recorder.seen;
    }

    engine::Scene scene;
    // Initialised from `scene`, so it must stay declared after it.
    engine::InputSystem& input = scene.Service<engine::InputSystem>();
    Recorder recorder;
    EventTranslator translator;
    // Collects across every event of a test and is not reset by Deliver. Each test gets a new
    // fixture, so it starts out empty there.
    FrameEvents frame;
};

}  // namespace

TEST_F(EventTranslatorTest, LeftDragIsOneFingerInPixelsFromTheLowerLeft) {
    // Pixels are twice the points and y is flipped: (10, 10) becomes x 20 and y 200 - 20 = 180,
    // and (50, 25) becomes (100, 150). The first and last motions come with no button held and
    // must produce nothing. The mouse has id -1, which keeps it apart from fingers, numbered from
    // 0.
    const auto seen = Deliver({Mouse(SDL_MOUSEMOTION, 10, 10), Mouse(SDL_MOUSEBUTTONDOWN, 10, 10),
                               Mouse(SDL_MOUSEMOTION, 50, 25), Mouse(SDL_MOUSEBUTTONUP, 60, 25),
                               Mouse(SDL_MOUSEMOTION, 70, 25)});
    EXPECT_EQ(seen, (std::vector<std::string>{"-1:down@20,180", "-1:move@100,150", "-1:up@120,150"}));
}

TEST_F(EventTranslatorTest, InALetterboxedWindowPositionsCountFromTheAppsScreen) {
    // The last argument is the left edge of the app's column in drawable pixels. A click at point
    // 60 is pixel 120, which is 20 within the column; the finger at half the width is pixel 200,
    // so 100.
    translator.SetSizes(200, 100, 400, 200, 100);
    const auto seen = Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 60, 10), Mouse(SDL_MOUSEBUTTONUP, 60, 10),
                               Finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f)});
    EXPECT_EQ(seen, (std::vector<std::string>{"-1:down@20,180", "-1:up@20,180", "0:down@100,100"}));
}

TEST_F(EventTranslatorTest, OtherButtonsAndTouchSynthesisedMiceAreNotPointers) {
    // SDL can report a touch a second time as a mouse event. Accepting that copy would give one
    // finger two pointers, so it must not even mark the mouse as held.
    const auto seen = Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
                               Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(translator.mouseDown());
}

TEST_F(EventTranslatorTest, LosingFocusReleasesAHeldMouse) {
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The focus event carries no position, so the release is reported where the mouse was last
    // seen. Without it the drag would stay open if the button came up while another window had the
    // focus.
    const auto seen = Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), focusLost});
    EXPECT_EQ(seen, (std::vector<std::string>{"-1:down@20,180", "-1:up@20,180"}));
}

TEST_F(EventTranslatorTest, TouchesTakeTheLowestFreeIdsSoTwoFingersPinch) {
    // Finger 901 takes id 0 and 902 takes id 1. When 901 lifts, 0 is free again and 903 gets it
    // while 902 still holds 1. Finger 777 never went down, so its motion is dropped. The top right
    // corner (1, 0) maps to (400, 200), and the bottom edge to y 0.
    const auto seen = Deliver({Finger(SDL_FINGERDOWN, 901, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 902, 0.75f, 0.5f),
                               Finger(SDL_FINGERMOTION, 902, 1.0f, 0.0f), Finger(SDL_FINGERUP, 901, 0.25f, 0.5f),
                               Finger(SDL_FINGERDOWN, 903, 0.5f, 1.0f), Finger(SDL_FINGERMOTION, 777, 0.5f, 0.5f)});
    EXPECT_EQ(seen, (std::vector<std::string>{"0:down@100,100", "1:down@300,100", "1:move@400,200", "0:up@100,100",
                                              "0:down@200,0"}));
}

TEST_F(EventTranslatorTest, WheelTurnsAtThePointerAndKeysQuitAndResizeAreReported) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    // A flipped wheel reports its turn with the opposite sign, so 2 must arrive as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.mouseX = 100;
    wheel.wheel.mouseY = 0;
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    // The key events are copies of `escape` or of one another, so they share its key-down type and
    // differ only in the fields set here. This one is an auto-repeat, which must not cancel a
    // second time.
    SDL_Event repeated = escape;
    repeated.key.repeat = 1;
    SDL_Event back = escape;
    back.key.keysym.sym = SDLK_AC_BACK;
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_Event exposed = resize;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Digits are reported through `digitKey` and leave no entry in `keys`. Two is delivered before
    // zero, so the later press has to replace the earlier one.
    SDL_Event two = escape;
    two.key.keysym.sym = SDLK_2;
    SDL_Event zero = escape;
    zero.key.keysym.sym = SDLK_0;
    SDL_Event tab = escape;
    tab.key.keysym.sym = SDLK_TAB;
    SDL_Event shiftTab = tab;
    shiftTab.key.keysym.mod = KMOD_LSHIFT;
    SDL_Event enter = escape;
    enter.key.keysym.sym = SDLK_RETURN;
    SDL_Event space = escape;
    space.key.keysym.sym = SDLK_SPACE;
    // Arrows repeat while held, as a slider's do; Home and End do not.
    SDL_Event up = escape;
    up.key.keysym.sym = SDLK_UP;
    SDL_Event upHeld = up;
    upHeld.key.repeat = 1;
    SDL_Event down = escape;
    down.key.keysym.sym = SDLK_DOWN;
    SDL_Event left = escape;
    left.key.keysym.sym = SDLK_LEFT;
    SDL_Event right = escape;
    right.key.keysym.sym = SDLK_RIGHT;
    SDL_Event home = escape;
    home.key.keysym.sym = SDLK_HOME;
    SDL_Event homeHeld = home;
    homeHeld.key.repeat = 1;
    SDL_Event end = escape;
    end.key.keysym.sym = SDLK_END;
    const auto seen = Deliver({wheel, escape, two, repeated, back, tab, shiftTab, enter, space, zero, up, upHeld, down,
                               left, right, home, homeHeld, end, resize, exposed, quit});
    EXPECT_EQ(seen, (std::vector<std::string>{"wheel:-2@200,200"}));
    using engine::NavigationKey;
    // The thirteen entries follow the order of delivery. Escape and the back key both give cancel,
    // Return and Space both give press, and Shift turns next into previous. The held up arrow adds
    // a second up, while the repeats of Escape and Home add nothing.
    EXPECT_EQ(frame.keys,
              (std::vector<NavigationKey>{NavigationKey::cancel, NavigationKey::cancel, NavigationKey::next,
                                          NavigationKey::previous, NavigationKey::press, NavigationKey::press,
                                          NavigationKey::up, NavigationKey::up, NavigationKey::down, NavigationKey::left,
                                          NavigationKey::right, NavigationKey::home, NavigationKey::end}));
    EXPECT_EQ(frame.digitKey, 0);  // the last digit pressed
    EXPECT_TRUE(frame.resized);
    EXPECT_TRUE(frame.exposed);
    EXPECT_TRUE(frame.quit);
}

TEST(FrameCapTest, SpacesFramesOnePeriodApartWithoutDriftAndRestartsAfterALateOne) {
    FrameCap cap(50.0);  // 20 ms
    struct Case {
        double now;
        double wait;
    };
    // Each `now` is when the frame before has been shown.
    const Case cases[] = {
        {1.000, 0.0},    // the first frame waits for nothing
        {1.005, 0.015},  // quick frames are held to the period ...
        {1.021, 0.019},  // ... and an oversleep is taken out of the next wait
        {1.070, 0.0},    // a late frame starts at once
        {1.071, 0.019},  // and the schedule restarts from it
    };
    // One cap runs through all the cases, so their order matters. After the start at 1.000 the
    // next frames are due at 1.020 and 1.040; at 1.021 the wait is therefore 0.019, not a full
    // period. At 1.070 the due time 1.060 has passed, so the schedule moves to 1.070 and the next
    // frame is due at 1.090.
    for (const Case& c : cases) EXPECT_NEAR(cap.WaitBeforeNextFrame(c.now), c.wait, 1e-9) << c.now;
}

TEST(FrameClockTest, MeasuresClampsToAThirdOfASecondOrKeepsAFixedStep) {
    // The argument is the counter's ticks per second, so 5000 to 5020 is 20 / 1000 s. The next gap
    // is two whole seconds and is cut to kMaxFrameTime.
    FrameClock measured(1000);
    EXPECT_DOUBLE_EQ(measured.Tick(5000), 1.0 / 60.0);  // nothing measured yet
    EXPECT_DOUBLE_EQ(measured.Tick(5020), 0.020);
    EXPECT_DOUBLE_EQ(measured.Tick(7020), kMaxFrameTime);
    EXPECT_DOUBLE_EQ(measured.Tick(7000), 0.0);  // a counter that went back never steps backwards
    // Of the four frame times so far only the clamped one is longer than 0.020, so this holds only
    // if it counts towards the average.
    EXPECT_GT(measured.averageFrameTime(), 0.020);

    // With a fixed step the counter is ignored: neither the first tick nor a gap of three seconds
    // changes the result.
    FrameClock fixed(1000, 0.05);
    EXPECT_DOUBLE_EQ(fixed.Tick(0), 0.05);
    EXPECT_DOUBLE_EQ(fixed.Tick(3000), 0.05);
}

TEST(SdlWindowTest, WithoutADisplayOpeningFailsWithALineNamingHeadless) {
    // SDL takes its video driver from this variable, and a driver chosen that way may open without
    // a display, so the failure could not be expected.
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) GTEST_SKIP() << "SDL_VIDEODRIVER chooses the display here";
    WindowError error;
    auto window = SdlWindow::StartVideo(error);
    if (window != nullptr) GTEST_SKIP() << "a display is available here; the no-display path is not reachable";
    ASSERT_NE(error.kind, WindowError::Kind::none);
    EXPECT_FALSE(error.message.empty());
    const std::string line = WindowErrorLine(error);
    EXPECT_NE(line.find("--headless"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

// SDL's offscreen driver, chosen by name, gives a window with a real ES context and no screen.
TEST(PortraitViewTest, AWideDrawableShowsACentredPortraitColumnANarrowOneAllOfIt) {
    struct Case {
        int width, height;
        PortraitView view;
    };
    for (const Case& c : {Case{1080, 1920, {0, 1080}}, Case{1920, 1080, {656, 607}}, Case{800, 1920, {0, 800}},
                          Case{361, 640, {0, 360}}, Case{0, 0, {0, 1}}}) {
        // The column is height * 9 / 16 wide, rounded down and centred: 1080 high gives 607 and x
        // = (1920 - 607) / 2 = 656. At 800 x 1920 the wanted 1080 does not fit, so all 800 are
        // used. An empty drawable still gets width 1, so the width is not zero.
        const PortraitView view = FitPortrait(c.width, c.height);
        EXPECT_EQ(view.x, c.view.x) << c.width << "x" << c.height;
        EXPECT_EQ(view.width, c.view.width) << c.width << "x" << c.height;
    }
}

TEST(WindowedFrontEndTest, RendersTheSceneIntoAPortraitColumnOfTheWindow) {
    // Must be set before Open starts SDL's video. It is removed straight afterwards because the
    // environment belongs to the whole process, and the no-display test skips itself when it finds
    // the variable.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowError error;
    auto front = WindowedFrontEnd::Open({"Kelvaro AR test", 640, 360, std::nullopt}, error);
    unsetenv("SDL_VIDEODRIVER");
    if (front == nullptr) GTEST_SKIP() << "no offscreen SDL window: " << WindowErrorLine(error);
    {
        // The inner block destroys the scene before `front`, the window it is attached to.
        engine::Scene scene;
        scene.log().SetEcho(false);
        front->Attach(scene);
        // A landscape window keeps the app in portrait: as tall as the window, 9 : 16.
        const engine::Screen& screen = scene.Service<engine::ScreenService>().screen();
        EXPECT_GE(screen.height(), 360);
        // Whole-number division, as in the column's own width: a height of 360 gives 202, not
        // 202.5.
        EXPECT_EQ(screen.width(), screen.height() * 9 / 16);
        scene.CreateObject("Main Camera").AddBehaviour<engine::Camera>().backgroundColor = {1, 0, 0, 1};
        // A blue band along the bottom, so the picture's way up shows in the window.
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.SetLayer(scene.layers().NameToLayer("UI"));
        canvas.AddBehaviour<engine::Canvas>();
        engine::GameObject& band = scene.CreateObject("Band", &canvas);
        band.SetLayer(canvas.layer());
        engine::UIRect& rect = band.AddBehaviour<engine::UIRect>();
        // The anchors span the full width of the bottom edge and the pivot is the lower left
        // corner, so the band grows upwards. The size delta adds nothing to the width and sets the
        // height.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        rect.SetPivot(engine::Vec2{0.0f});
        rect.SetSizeDelta({0.0f, 100.0f});
        band.AddBehaviour<engine::Image>().color = {0, 0, 1, 1};
        EXPECT_FALSE(front->PollEvents(scene).quit);
        scene.Step(static_cast<float>(front->NextFrameTime()));
        front->Present();
        // The window's screen is shown, not read back: its pixels stay as the scene began.
        EXPECT_EQ(scene.Service<engine::RenderSystem>().screenTarget().GetPixel(screen.width() / 2, screen.height() / 2), (engine::Color{0, 0, 0, 0}));
        // The window holds the picture in its middle column and the dark margins beside it.
        // The offscreen window keeps its pixels after the swap; its surface keeps the size it
        // was made with (the window's minimum size may have grown the drawable past it).
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &drawableWidth, &drawableHeight);
        // Framebuffer 0 is the window's own. Without this bind, glReadPixels would read whichever
        // target was bound last.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // OpenGL counts rows from the bottom, so y = 1 lies in the blue band and y = 300 in the
        // red background. An upside-down picture would swap them.
        const auto pixel = [](int x, int y) {
            std::array<unsigned char, 4> rgba{};
            glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
        };
        // For a drawable 640 wide and a screen 202 wide this is 219. The samples at 220 and 419
        // are just inside the column, those at 217 and 422 just outside it.
        const int column = (drawableWidth - screen.width()) / 2;
        const int middle = drawableWidth / 2;
        EXPECT_EQ(pixel(middle, 1), (std::array<int, 3>{0, 0, 255}));
        EXPECT_EQ(pixel(middle, 300), (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(pixel(column + 1, 300), (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(pixel(column + screen.width() - 2, 300), (std::array<int, 3>{255, 0, 0}));
        EXPECT_LT(pixel(column - 2, 300)[0], 40);
        EXPECT_LT(pixel(column + screen.width() + 1, 300)[0], 40);
    }
}

TEST(WindowedFrontEndTest, WorkGivenToOpenRunsBesideItWithTheScreenSizeTheWindowGets) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The work writes these plain variables on another thread. Reading them below relies on Open
    // waiting for the work to end before it returns.
    std::thread::id worker;
    int plannedWidth = 0;
    int plannedHeight = 0;
    bool finished = false;
    WindowError error;
    auto front = WindowedFrontEnd::Open({"Kelvaro AR test", 640, 360, std::nullopt}, error, [&](int width, int height) {
        worker = std::this_thread::get_id();
        plannedWidth = width;
        plannedHeight = height;
        // The pause gives Open time to return early if it did not wait, in which case `finished`
        // would still be false.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    if (front == nullptr) {
        unsetenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "no offscreen SDL window: " << WindowErrorLine(error);
    }
    EXPECT_TRUE(finished);
    EXPECT_NE(worker, std::this_thread::get_id());
    {
        engine::Scene scene;
        scene.log().SetEcho(false);
        front->Attach(scene);
        const engine::Screen& screen = scene.Service<engine::ScreenService>().screen();
        EXPECT_EQ(plannedWidth, screen.width());
        EXPECT_EQ(plannedHeight, screen.height());
    }
    // Closes the first window before Open is called again.
    front.reset();
    // What the work throws comes out of Open, after the window it opened is closed again.
    EXPECT_THROW(WindowedFrontEnd::Open({"Kelvaro AR test", 640, 360, std::nullopt}, error,
                                        [](int, int) { throw std::runtime_error("the scene did not build"); }),
                 std::runtime_error);
    // Left set until here because both calls of Open need the offscreen driver; the skip above
    // removes it on its own way out.
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace runner
