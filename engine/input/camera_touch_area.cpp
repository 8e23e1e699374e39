#include "engine/input/camera_touch_area.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

bool IsAtOrBelow(const GameObject& object, const GameObject& area) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (&t->object() == &area) return true;
    }
    return false;
}

}  // namespace

TouchAreaTest CameraRayTouchAreaTest(Scene& scene) {
    return [&scene](const GameObject& area, Vec2 screenPoint) {
        std::vector<Camera*> cameras = scene.FindAll<Camera>();
        std::erase_if(cameras, [&](const Camera* c) {
            return !c->isActiveAndEnabled() || c->targetTexture != nullptr || !c->DrawsLayer(area.layer());
        });
        if (cameras.empty()) return false;
        // The camera drawn last is the one the user sees the area through.
        const Camera& camera = **std::max_element(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
            return a->depth < b->depth;
        });
        // Cast from the camera itself rather than its near plane: an area close to the camera
        // (the off-target anchor stands just in front of it) may reach past the near plane,
        // and a ray that starts inside a collider never hits it.
        const Camera::Ray ray = camera.ScreenPointToRay(screenPoint);
        const Vec3 eye = camera.transform().position();
        const auto mask = static_cast<std::uint32_t>(camera.cullingMask);
        const std::optional<RaycastHit> hit =
            scene.Service<PhysicsWorld>().Raycast(eye, ray.direction, camera.farClipPlane, mask);
        return hit && hit->collider != nullptr && IsAtOrBelow(hit->collider->object(), area);
    };
}

}  // namespace engine
