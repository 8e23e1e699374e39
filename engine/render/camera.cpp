/*
 * Turns a camera's settings and its object's transform into the matrices and rays used for drawing
 * and picking, and registers the camera with the render system while it is enabled. Sizes come
 * from the target texture or the screen at each call, so aspect, projection and rays follow a
 * resize without any update step.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Op("Render", &Camera::Render);
}

void Camera::OnEnable() { scene().Service<RenderSystem>().AddCamera(*this); }

void Camera::OnDisable() { scene().Service<RenderSystem>().RemoveCamera(*this); }

void Camera::Render() { scene().Service<RenderSystem>().Render(*this); }

bool Camera::DrawsLayer(int layer) const {
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, so such layers
    // count as not drawn.
    if (layer < 0 || layer >= 32) return false;
    // With mask 5 (binary 101), layer 2 shifts down to 1 and is drawn; layer 1 shifts to 2, whose
    // lowest bit is 0.
    return (static_cast<std::uint32_t>(cullingMask) >> static_cast<unsigned>(layer) & 1u) != 0;
}

int Camera::pixelWidth() const {
    return targetTexture != nullptr ? targetTexture->width() : scene().Service<RenderSystem>().screenTarget().width();
}

int Camera::pixelHeight() const {
    return targetTexture != nullptr ? targetTexture->height() : scene().Service<RenderSystem>().screenTarget().height();
}

float Camera::aspect() const {
    const int height = pixelHeight();
    // A target without height gets a square aspect instead of a division by zero.
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = object().transform();
    // Position and rotation only: a scaled camera object does not zoom.
    const Mat4 cameraToWorld = glm::translate(Mat4{1.0f}, t.position()) * glm::mat4_cast(t.rotation());
    // The flip comes after the inverse: a point 5 units ahead of the camera has z = 5 there and
    // ends at z = -5.
    return glm::scale(Mat4{1.0f}, Vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    const float ratio = aspect();
    if (orthographic) {
        // A size of 5 at aspect 2 shows 20 by 10 world units.
        return glm::ortho(-orthographicSize * ratio, orthographicSize * ratio, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), ratio, nearClipPlane, farClipPlane);
}

Camera::Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    // Maps pixels to -1..1: in a view 200 pixels wide, x = 150 gives 150 / 200 * 2 - 1 = 0.5.
    const Vec2 ndc = pixel / Vec2(static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())) * 2.0f - 1.0f;
    const Mat4 clipToWorld = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const Vec4 nearPoint = clipToWorld * Vec4(ndc, -1.0f, 1.0f);
    const Vec4 farPoint = clipToWorld * Vec4(ndc, 1.0f, 1.0f);
    // Dividing by w undoes the perspective scaling; without it the unprojected point would be in
    // the wrong place.
    const Vec3 origin = Vec3(nearPoint) / nearPoint.w;
    return {origin, glm::normalize(Vec3(farPoint) / farPoint.w - origin)};
}

}  // namespace engine
