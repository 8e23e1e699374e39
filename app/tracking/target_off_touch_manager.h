#pragma once
// Touch handling of the off-target anchor: drags turn this object about its
// vertical axis and tilt its parent (the tilt pivot), pinches scale it, and a tap
// brings both smoothly back to where they started.

#include "engine/core/scene.h"

namespace app {

class MainController;

class TargetOffTouchManager : public engine::BehaviourOf<TargetOffTouchManager> {
public:
    engine::Ref<MainController> controller;
    float timeChange = 0.75f;
    float rotationSpeed = 0.2f;
    engine::Vec3 recordedParent{0.0f};

    static void Reflect(engine::TypeBuilder<TargetOffTouchManager>& t);

    void Awake() override;

    // Back to the starting orientation and size at once; a running animated return
    // goes on from the values it recorded and ends at the same place.
    void ReturnImmadiate();

private:
    engine::Routine ReturnToZero();

    engine::Transform& pivot() const;
};

}  // namespace app
