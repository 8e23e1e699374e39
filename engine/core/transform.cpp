/*
 * Stores only the local placement and computes world values on each call by recursing through the
 * parents. Nothing is cached, so moving a parent needs no update of its children, but the cost of
 * a world read grows with depth. World setters convert their input into the parent's space and
 * then write the local fields.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

namespace {

double WrapDegrees(double a) {
    a = std::fmod(a, 360.0);
    // fmod keeps the sign, so -90 stays -90 and becomes 270 here. A tiny negative can round to
    // exactly 360, which the next check turns into 0.
    if (a < 0.0) a += 360.0;
    // Read-back noise just below a full turn and negative zero both mean 0.
    if (a >= 360.0 - 1e-4 || a == 0.0) a = 0.0;
    return a;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p != nullptr ? &p->transform() : nullptr;
}

Quat Transform::EulerToQuat(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    // The rightmost factor acts first: Z, then X, then Y. QuatToEuler relies on this same order.
    return glm::normalize(qy * qx * qz);
}

Vec3 Transform::QuatToEuler(Quat q) {
    // For R = Ry * Rx * Rz: m12 = -sin x, m02 / m22 give y, m10 / m11 give z.
    const glm::dquat d = glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
    const glm::dmat3 m = glm::mat3_cast(d);  // column-major: m[col][row]
    const double m12 = m[2][1];
    const double sx = std::clamp(-m12, -1.0, 1.0);
    // asin gives -90 to 90 degrees, so larger X angles come back as an equivalent triple: (100, 0,
    // 0) reads as (80, 180, 180).
    const double x = std::asin(sx);
    double y;
    double z;
    // Within about 0.03 degrees of straight up or down, the atan2 arguments below shrink towards
    // zero and rounding would decide the angles.
    if (std::abs(sx) < 0.9999999) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        // For example, (90, 30, 10) reads back as about (90, 20, 0), which is the same rotation.
        z = 0.0;
    }
    return {static_cast<float>(WrapDegrees(glm::degrees(x))), static_cast<float>(WrapDegrees(glm::degrees(y))),
            static_cast<float>(WrapDegrees(glm::degrees(z)))};
}

void Transform::SetLocalRotation(Quat q) { localRotation_ = glm::normalize(q); }
Vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { localRotation_ = EulerToQuat(degrees); }

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    const Transform* p = parent();
    return p != nullptr ? p->localToWorldMatrix() * local : local;
}

// Needs nonzero scales along the whole parent chain; a zero on one axis leaves no inverse.
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p != nullptr ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies per axis and ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
    // degrees about Z still reads (2, 1, 1).
    return p != nullptr ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 p) {
    const Transform* t = parent();
    // With an unrotated parent at x = 10 and scale 2, a world x of 14 is stored as 2.
    localPosition_ = t != nullptr ? t->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(Quat q) {
    const Transform* t = parent();
    localRotation_ = glm::normalize(t != nullptr ? glm::inverse(t->rotation()) * q : q);
}

void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

Vec3 Transform::TransformPoint(Vec3 p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }

void Transform::Translate(Vec3 offset, bool worldSpace) {
    SetPosition(position() + (worldSpace ? offset : rotation() * offset));
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 f = glm::normalize(dir);
    Vec3 r = glm::cross(worldUp, f);
    // Looking straight up, the default worldUp is parallel to f and the cross product vanishes.
    // World Z steps in and gives r = (-1, 0, 0) and u = (0, 0, 1).
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
