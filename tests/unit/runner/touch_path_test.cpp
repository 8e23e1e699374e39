// Touches on the screen reach the off-target touch area through the front ends' shared
// services and turn, tilt and scale the diorama exactly as the scenario's injected gestures
// do; touches on the UI do not.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/core/main_controller.h"
#include "app/tracking/target_off_touch_manager.h"
#include "content/main_scene.h"
#include "app/ui/ui_controller.h"
#include "engine/input/gesture_system.h"
#include "engine/platform/settings_service.h"
#include "engine/ui/button.h"
#include "engine/input/input_system.h"
#include "runner/headless/headless_app.h"

namespace runner::testing {
namespace {

using engine::PointerEvent;
using engine::PointerPhase;
using engine::Vec2;
using engine::Vec3;

// The middle of the 1080 x 1920 screen, where the diorama stands on the off-target area.
constexpr Vec2 kCentre{540.0f, 960.0f};

struct Pose {
    Vec3 turn;   // the touch area's local Euler angles
    Vec3 tilt;   // its pivot's
    float scale; // its local scale x
};

class TouchPath : public ::testing::Test {
protected:
    TouchPath()
        : dataDir_(std::filesystem::temp_directory_path() / ("kelvaro-touch-test-" + std::to_string(getpid()))) {
        HeadlessConfig config;
        config.dataDir = dataDir_;
        std::string problem;
        app_ = HeadlessApp::Create(config, problem);
        engine::Scene& scene = app_->scene();
        scene.log().SetEcho(false);
        // No preview pictures or help popups over the diorama.
        for (const char* key : {"SkipPreview", "basicExp", "airportExp"}) {
            scene.Service<engine::SettingsService>().store().SetInt(key, 1);
        }
        app_->BuildScene(content::BuildMainScene);
        Frames(2);
        // The airport opened with the menu's page button stands on the off-target anchor.
        scene.FindFirst<app::UIController>()->page1Btn->Press();
        Frames(3);
        EXPECT_EQ(scene.FindObject("TargetOffCell")->childCount(), 2u);
    }
    ~TouchPath() override {
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->RunFrame();
    }
    engine::InputSystem& Input() { return app_->scene().Service<engine::InputSystem>(); }
    void Feed(int finger, PointerPhase phase, Vec2 at) {
        Input().Feed(PointerEvent{finger, phase, at, app_->scene().time().time});
    }

    app::TargetOffTouchManager& Manager() { return *app_->scene().FindFirst<app::TargetOffTouchManager>(); }
    Pose Now() {
        engine::Transform& area = Manager().transform();
        return {area.localEulerAngles(), area.parent()->localEulerAngles(), area.localScale().x};
    }
    // Runs `gesture`, returns the pose it left and puts the area back where it was.
    Pose After(const std::function<void()>& gesture) {
        gesture();
        const Pose pose = Now();
        Manager().ReturnImmadiate();
        return pose;
    }

    // One finger pressed at the centre, moved by `delta` in four steps, released.
    void DragBy(Vec2 delta) {
        Feed(0, PointerPhase::down, kCentre);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            Feed(0, PointerPhase::move, kCentre + delta * (static_cast<float>(i) / 4.0f));
            Frames(1);
        }
        Feed(0, PointerPhase::up, kCentre + delta);
        Frames(1);
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<HeadlessApp> app_;
};

void ExpectSamePose(const Pose& touched, const Pose& injected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(touched.turn[i], injected.turn[i], 1e-3f) << "turn " << i;
        EXPECT_NEAR(touched.tilt[i], injected.tilt[i], 1e-3f) << "tilt " << i;
    }
    EXPECT_NEAR(touched.scale, injected.scale, 1e-4f);
}

TEST_F(TouchPath, AOneFingerDragTurnsAndTiltsAsTheInjectedDragDoes) {
    const Pose start = Now();
    const Pose touched = After([&] { DragBy({60.0f, -40.0f}); });
    const Pose injected = After([&] {
        app_->scene().Service<engine::GestureSystem>().InjectDrag({60.0f, -40.0f});
        Frames(1);
    });
    EXPECT_GT(std::abs(touched.turn.y - start.turn.y), 1.0f);
    ExpectSamePose(touched, injected);
}

TEST_F(TouchPath, TheWheelAndATwoFingerPinchScaleAsTheInjectedPinchDoes) {
    const Pose wheeled = After([&] {
        Input().Feed(engine::WheelEvent{1.0f, kCentre, 0.0});
        Frames(1);
    });
    EXPECT_NEAR(wheeled.scale, 1.1f, 1e-4f);

    const Pose pinched = After([&] {
        Feed(0, PointerPhase::down, kCentre - Vec2(100.0f, 0.0f));
        Feed(1, PointerPhase::down, kCentre + Vec2(100.0f, 0.0f));
        Frames(1);
        Feed(1, PointerPhase::move, kCentre + Vec2(200.0f, 0.0f));
        Frames(1);
        Feed(0, PointerPhase::up, kCentre - Vec2(100.0f, 0.0f));
        Feed(1, PointerPhase::up, kCentre + Vec2(200.0f, 0.0f));
        Frames(1);
    });
    const Pose injected = After([&] {
        app_->scene().Service<engine::GestureSystem>().InjectPinch(1.5f);
        Frames(1);
    });
    ExpectSamePose(pinched, injected);
}

TEST_F(TouchPath, ATapBringsTheDioramaBack) {
    DragBy({80.0f, 0.0f});
    ASSERT_GT(std::abs(Now().turn.y), 1.0f);
    Feed(0, PointerPhase::down, kCentre);
    Frames(1);
    Feed(0, PointerPhase::up, kCentre);
    Frames(60);
    EXPECT_NEAR(Now().turn.y, 0.0f, 1e-3f);
}

// The UI hears touches first: a drag that starts on a button is the button's.
TEST_F(TouchPath, ADragStartingOnAButtonMovesNothing) {
    const Pose start = Now();
    const Vec2 onTheHomeButton{1080.0f - 110.0f, 1920.0f - 110.0f};
    Feed(0, PointerPhase::down, onTheHomeButton);
    Frames(1);
    Feed(0, PointerPhase::move, onTheHomeButton - Vec2(300.0f, 300.0f));
    Frames(1);
    Feed(0, PointerPhase::up, onTheHomeButton - Vec2(300.0f, 300.0f));
    Frames(1);
    ExpectSamePose(Now(), start);
}

}  // namespace
}  // namespace runner::testing
