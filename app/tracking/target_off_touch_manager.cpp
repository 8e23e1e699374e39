#include "app/tracking/target_off_touch_manager.h"

#include <algorithm>

#include "app/core/main_controller.h"

namespace app {

namespace {

// Euler angles read back in [0, 360); the tilt and the turn are handled signed.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

engine::Vec3 Lerp(engine::Vec3 from, engine::Vec3 to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void TargetOffTouchManager::Reflect(engine::TypeBuilder<TargetOffTouchManager>& t) {
    t.Field("controller", &TargetOffTouchManager::controller);
    t.Field("timeChange", &TargetOffTouchManager::timeChange);
    t.Field("rotationSpeed", &TargetOffTouchManager::rotationSpeed);
    t.Field("recordedParent", &TargetOffTouchManager::recordedParent);
    t.Op("ReturnImmadiate", &TargetOffTouchManager::ReturnImmadiate);
}

engine::Transform& TargetOffTouchManager::pivot() const { return *transform().parent(); }

void TargetOffTouchManager::Awake() {
    if (auto* main = scene().FindFirst<MainController>()) {
        controller = main->handle();
        main->touchManager = handle();
    }
    const engine::Vec3 angles = pivot().localEulerAngles();
    recordedParent = {0.0f, Signed(angles.y), Signed(angles.z)};
}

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
    if (turn.y > 180.0f) turn.y -= 360.0f;
    if (tilt.z > recordedParent.z + 180.0f) tilt.z -= 360.0f;
    while (t < timeChange) {
        transform().SetLocalEulerAngles(Lerp(turn, {0.0f, 0.0f, 0.0f}, t / timeChange));
        pivot().SetLocalEulerAngles(Lerp(tilt, recordedParent, t / timeChange));
        transform().SetLocalScale(Lerp(size, {1.0f, 1.0f, 1.0f}, t / timeChange));
        t += Time().deltaTime;
        co_await engine::NextFrame();
    }
    ReturnImmadiate();
}

}  // namespace app
