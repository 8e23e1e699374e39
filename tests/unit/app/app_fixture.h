#pragma once
// The app's main scene, headless, with a silent log and a fixed frame time.

#include "app/core/main_controller.h"
#include "content/main_scene.h"
#include "engine/core/scene.h"

namespace app::testing {

class AppFixture {
public:
    AppFixture() {
        scene.log().SetEcho(false);
        content::BuildMainScene(scene);
        controller = scene.FindFirst<MainController>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1.0f / 60.0f);
    }
    engine::GameObject& Named(const char* name) { return *scene.FindObject(name); }

    engine::Scene scene;
    MainController* controller = nullptr;
};

}  // namespace app::testing
