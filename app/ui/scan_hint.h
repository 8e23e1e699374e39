#pragma once
// Shows the scan screen's short hint ("Hold the page flat and in good light") each time
// scanning starts: a copy of `hintPrefab`, which removes itself (FadeNDestroy), under this
// object. The copy is made as soon as the scan screen can be seen, so it waits while the
// basic help popup is open and is dropped when a page is shown first.

#include "engine/core/scene.h"

namespace app {

class MainController;

class ScanHint : public engine::BehaviourOf<ScanHint> {
public:
    // Scene-configured: the hint template.
    engine::Ref<engine::GameObject> hintPrefab;
    // The last copy; empty once it has removed itself.
    engine::Ref<engine::GameObject> hintCell;
    bool pending = false;
    engine::Ref<MainController> controller;

    static void Reflect(engine::TypeBuilder<ScanHint>& t);

    void Awake() override;
    void LateUpdate() override;

    // Bound to the buttons that start scanning.
    void ShowHint();

private:
    bool HelpPopupOpen() const;
};

}  // namespace app
