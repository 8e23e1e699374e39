/*
 * Splits the view between two transforms: this object carries the turn about y and the uniform
 * scale, its parent the tilt about z. Gesture events arrive through subscriptions held from
 * OnEnable to OnDisable and write straight to those transforms, while a tap starts a routine that
 * blends back with the gestures switched off. The pivot angles recorded in Awake are the goal of
 * both the immediate and the animated return.
 */
#include "app/tracking/target_off_touch_manager.h"

#include <algorithm>

#include "app/core/main_controller.h"

namespace app {

namespace {

// Euler angles read back in [0, 360); the tilt and the turn are handled signed.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Clamping t makes a fraction past the end give the goal itself instead of overshooting it.
engine::Vec3 Lerp(engine::Vec3 from, engine::Vec3 to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void TargetOffTouchManager::Reflect(engine::TypeBuilder<TargetOffTouchManager>& t) {
    t.Field("col", &TargetOffTouchManager::col);
    t.Field("tapGesture", &TargetOffTouchManager::tapGesture);
    t.Field("rotateGesture", &TargetOffTouchManager::rotateGesture);
    t.Field("scaleGesture", &TargetOffTouchManager::scaleGesture);
    t.Field("controller", &TargetOffTouchManager::controller);
    t.Field("timeChange", &TargetOffTouchManager::timeChange);
    t.Field("rotationSpeed", &TargetOffTouchManager::rotationSpeed);
    t.Field("recordedParent", &TargetOffTouchManager::recordedParent);
    t.Op("ReturnImmadiate", &TargetOffTouchManager::ReturnImmadiate);
}

// Dereferenced without a test, so this object must have a parent from Awake onwards.
engine::Transform& TargetOffTouchManager::pivot() const { return *transform().parent(); }

void TargetOffTouchManager::Awake() {
    if (auto* collider = object().GetBehaviour<engine::SphereCollider>()) col = collider->handle();
    if (auto* main = scene().FindFirst<MainController>()) {
        controller = main->handle();
        // The link is made in both directions here, and only if a MainController is found when
        // this object awakes.
        main->touchManager = handle();
    }
    const engine::Vec3 angles = pivot().localEulerAngles();
    // The x angle is dropped, the others are stored signed: a pivot read at z = 330 is recorded as
    // -30.
    recordedParent = {0.0f, Signed(angles.y), Signed(angles.z)};
}

void TargetOffTouchManager::OnEnable() {
    // Handlers reach this behaviour through its handle: an event raised after it is gone
    // faults visibly instead of calling into freed memory.
    const engine::Ref<TargetOffTouchManager> self = handle();
    tapSubscription_ = tapGesture->tapped.Subscribe(
        [self](engine::Gesture& sender, const engine::TapEventArgs& e) { self->TapHappened(sender, e); });
    scaleSubscription_ = scaleGesture->transformed.Subscribe(
        [self](engine::Gesture& sender, const engine::TransformEventArgs& e) { self->ScaleHappened(sender, e); });
    rotateSubscription_ = rotateGesture->transformed.Subscribe(
        [self](engine::Gesture& sender, const engine::TransformEventArgs& e) { self->RotateHappened(sender, e); });
}

void TargetOffTouchManager::OnDisable() {
    // A gesture may be gone before this object is disabled, so each reference is tested first.
    if (tapGesture) tapGesture->tapped.Unsubscribe(tapSubscription_);
    if (scaleGesture) scaleGesture->transformed.Unsubscribe(scaleSubscription_);
    if (rotateGesture) rotateGesture->transformed.Unsubscribe(rotateSubscription_);
}

void TargetOffTouchManager::TapHappened(engine::Gesture&, const engine::TapEventArgs&) { StartRoutine(ReturnToZero()); }

void TargetOffTouchManager::RotateHappened(engine::Gesture&, const engine::TransformEventArgs& e) {
    // With a rotationSpeed of 0.2, a deltaPosition of (50, 20) turns by -10 degrees and tilts by
    // 4.
    const float turn = -e.deltaPosition.x * rotationSpeed;
    const float tilt = e.deltaPosition.y * rotationSpeed;
    transform().SetLocalEulerAngles(transform().localEulerAngles() + engine::Vec3(0.0f, turn, 0.0f));

    const engine::Vec3 angles = pivot().localEulerAngles();
    // The tilt is judged by the value it would reach. From z = 350, read as -10, a tilt of 4 gives
    // -6 and is applied, while a tilt of 8 would give -2 and is held at -5.
    const float c = Signed(angles.z) + tilt;
    if (c > -90.0f && c < -5.0f) {
        pivot().SetLocalEulerAngles(angles + engine::Vec3(0.0f, 0.0f, tilt));
    } else if (c > -5.0f) {
        pivot().SetLocalEulerAngles({0.0f, recordedParent.y, -5.0f});
    } else if (c < -90.0f) {
        pivot().SetLocalEulerAngles({0.0f, recordedParent.y, -90.0f});
    }
}

void TargetOffTouchManager::ScaleHappened(engine::Gesture&, const engine::TransformEventArgs& e) {
    const float f = e.deltaScale;
    // Reading x alone is enough because the scale stays uniform. At scale 2 a factor of 1.2 gives
    // 2.4 and is applied; at 2.8 it would give 3.36 and is cut to 3.
    const float s = transform().localScale().x * f;
    if (s > 0.35f && s < 3.0f) {
        transform().SetLocalScale(transform().localScale() * f);
    } else if (s < 0.35f) {
        transform().SetLocalScale(engine::Vec3(0.35f));
    } else if (s > 3.0f) {
        transform().SetLocalScale(engine::Vec3(3.0f));
    }
    // The touch area keeps its size in the pivot's space.
    col->radius = 0.5f / transform().localScale().x;
}

void TargetOffTouchManager::EnableGestures(bool enabled) {
    tapGesture->SetEnabled(enabled);
    rotateGesture->SetEnabled(enabled);
    scaleGesture->SetEnabled(enabled);
}

// ReturnToZero ends with this call too, so its final pose is exact however the frame times fell.
void TargetOffTouchManager::ReturnImmadiate() {
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    pivot().SetLocalEulerAngles(recordedParent);
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

engine::Routine TargetOffTouchManager::ReturnToZero() {
    float t = 0.0f;
    engine::Vec3 turn = transform().localEulerAngles();
    engine::Vec3 tilt = pivot().localEulerAngles();
    const engine::Vec3 size = transform().localScale();
    // Takes the shorter way round: 350 becomes -10, so the blend covers 10 degrees rather than
    // 350.
    if (turn.y > 180.0f) turn.y -= 360.0f;
    // The same choice relative to the recorded tilt: with a goal of -30, a reading of 300 exceeds
    // 150 and becomes -60.
    if (tilt.z > recordedParent.z + 180.0f) tilt.z -= 360.0f;
    // Taps are switched off as well, so a second tap cannot start another return meanwhile.
    EnableGestures(false);
    // Each frame blends from the recorded start values, which keeps the pace even: at 0.375 of
    // 0.75 seconds it is half way. A timeChange of 0 skips the loop, and with it the division.
    while (t < timeChange) {
        transform().SetLocalEulerAngles(Lerp(turn, {0.0f, 0.0f, 0.0f}, t / timeChange));
        pivot().SetLocalEulerAngles(Lerp(tilt, recordedParent, t / timeChange));
        transform().SetLocalScale(Lerp(size, {1.0f, 1.0f, 1.0f}, t / timeChange));
        t += Time().deltaTime;
        co_await engine::NextFrame();
    }
    ReturnImmadiate();
    EnableGestures(true);
}

}  // namespace app
