#pragma once
// Shows the scan screen's guide (a frame and the words "Point the camera at a page of the
// brochure") while no page is shown, so the user sees the app is searching; hides it as
// soon as a page stands on the screen.

#include "engine/core/scene.h"

namespace app {

class MainController;

class ScanGuide : public engine::BehaviourOf<ScanGuide> {
public:
    engine::Ref<engine::GameObject> guideCell;  // scene-configured: the frame and its words
    engine::Ref<MainController> controller;     // found at creation

    static void Reflect(engine::TypeBuilder<ScanGuide>& t);

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace app
