#pragma once
// Touch handling of the off-target anchor: drags turn this object about its
// vertical axis and tilt its parent (the tilt pivot), pinches scale it, and a tap
// brings both smoothly back to where they started.

#include "engine/core/scene.h"
#include "engine/input/tap_gesture.h"
#include "engine/input/transform_gesture.h"
#include "engine/physics/sphere_collider.h"

namespace app {

class MainController;

class TargetOffTouchManager : public engine::BehaviourOf<TargetOffTouchManager> {
public:
    engine::Ref<engine::SphereCollider> col;
    engine::Ref<engine::TapGesture> tapGesture;
    engine::Ref<engine::TransformGesture> rotateGesture;
    engine::Ref<engine::TransformGesture> scaleGesture;
    engine::Ref<MainController> controller;
    float timeChange = 0.75f;
    float rotationSpeed = 0.2f;
    engine::Vec3 recordedParent{0.0f};

    static void Reflect(engine::TypeBuilder<TargetOffTouchManager>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Back to the starting orientation and size at once; a running animated return
    // goes on from the values it recorded and ends at the same place.
    void ReturnImmadiate();

private:
    void TapHappened(engine::Gesture& sender, const engine::TapEventArgs& e);
    void RotateHappened(engine::Gesture& sender, const engine::TransformEventArgs& e);
    void ScaleHappened(engine::Gesture& sender, const engine::TransformEventArgs& e);
    engine::Routine ReturnToZero();
    void EnableGestures(bool enabled);

    engine::Transform& pivot() const;

    engine::GestureEvent<engine::TapEventArgs>::SubscriptionId tapSubscription_ = 0;
    engine::GestureEvent<engine::TransformEventArgs>::SubscriptionId rotateSubscription_ = 0;
    engine::GestureEvent<engine::TransformEventArgs>::SubscriptionId scaleSubscription_ = 0;
};

}  // namespace app
