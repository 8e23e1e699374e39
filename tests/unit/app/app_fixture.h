#pragma once
// The app's main scene, headless: a simulated tracker that tests drive, a silent log
// and a fixed frame time.

#include <memory>
#include <string>
#include <vector>

#include "app/core/main_controller.h"
#include "app/tracking/brochure_dataset.h"
#include "app/ui/change_status_slider.h"
#include "content/main_scene.h"
#include "engine/ar/simulated_tracker.h"
#include "engine/ar/tracker_service.h"
#include "engine/core/scene.h"
#include "engine/platform/settings_service.h"
#include "engine/ui/button.h"

namespace app::testing {

class AppFixture {
public:
    // Past the first start unless `firstStart`: the preview screen and its narration are
    // suppressed, as on every later start.
    explicit AppFixture(bool firstStart = false) {
        scene.log().SetEcho(false);
        if (!firstStart) scene.Service<engine::SettingsService>().store().SetInt("SkipPreview", 1);
        auto simulated = std::make_unique<engine::SimulatedTracker>(scene, std::vector{BrochureDataSet()});
        tracker = simulated.get();
        scene.Service<engine::TrackerService>().Use(std::move(simulated));
        content::BuildMainScene(scene);
        controller = scene.FindFirst<MainController>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1.0f / 60.0f);
    }
    // Faults the frame loop caught and logged: empty handles, missing behaviours and
    // failed callbacks.
    std::vector<std::string> Faults() {
        std::vector<std::string> faults;
        for (const std::string& line : scene.log().lines()) {
            if (line.find(" is empty") != std::string::npos || line.find("empty handle") != std::string::npos ||
                line.find("' has no ") != std::string::npos || line.find("the scene has no active ") != std::string::npos ||
                line.find(" failed") != std::string::npos) {
                faults.push_back(line);
            }
        }
        return faults;
    }
    engine::GameObject& Named(const char* name) { return *scene.FindObject(name); }
    void Click(const char* buttonName) { Named(buttonName).GetBehaviour<engine::Button>()->Press(); }

    // The tracker starts, the dataset loads and the user presses the menu's scan button;
    // the targets listen from the next frame on.
    void StartScanning() {
        Frames(1);
        tracker->ReportStarted();
        Frames(1);
        Click("btn_Scan");
        Frames(1);
    }
    // Switches the shown page's status slider off, so that a `weather` the test sets
    // stays and the page does not drift into dust by itself.
    void DisableSlider() { controller->changingCell->GetBehaviour<ChangeStatusSlider>()->SetEnabled(false); }
    // The camera reports `status` for `target`; delivered in the next frame.
    void See(const char* target, int status) {
        tracker->SetStatus(target, status);
        Frames(1);
    }

    engine::Scene scene;
    engine::SimulatedTracker* tracker = nullptr;
    MainController* controller = nullptr;
};

}  // namespace app::testing
