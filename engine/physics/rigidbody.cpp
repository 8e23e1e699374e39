/*
 * Keeps a body's settings and velocities in its own members and passes changes on to the physics
 * world while world_ is set. Velocity and gravity changes are pushed at once through
 * MotionChanged, while mass, drag and kinematic changes go through ShapeChanged, which marks the
 * object for a rebuild. Continuous forces and torques only gather in the pending vectors until a
 * step. With no world, setters just store their value.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

// world_ and the pending force and torque keep their defaults, so a copy starts outside any world,
// with no force waiting, until its own OnEnable adds it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : BehaviourOf<Rigidbody>(other), mass_(other.mass_), velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_), isKinematic_(other.isKinematic_), useGravity_(other.useGravity_),
      gravityScale_(other.gravityScale_),
      angularDrag_(other.angularDrag_) {}

Rigidbody::~Rigidbody() {
    if (world_ != nullptr) world_->Remove(*this);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    // Going through the setters gives reflected writes the same checks and world updates as calls
    // from code.
    t.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
    t.Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
    t.Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
    t.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    t.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    t.Property("gravityScale", &Rigidbody::gravityScale, &Rigidbody::SetGravityScale);
    t.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
}

void Rigidbody::OnEnable() { scene().Service<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    if (world_ != nullptr) world_->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    ShapeChanged();
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (isKinematic_) return;
    velocity_ = velocity;
    MotionChanged();
}

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
    if (isKinematic_) return;
    angularVelocity_ = angularVelocity;
    MotionChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Written directly because SetVelocity and SetAngularVelocity return early once the body is
    // kinematic. Dropping the pending force and torque keeps a push gathered before the switch
    // from acting after it.
    velocity_ = Vec3(0.0f);
    angularVelocity_ = Vec3(0.0f);
    pendingForce_ = Vec3(0.0f);
    pendingTorque_ = Vec3(0.0f);
    ShapeChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    MotionChanged();
}

void Rigidbody::SetGravityScale(float scale) {
    // Zero and negative scales are kept; only NaN and infinity fall back to 1.
    gravityScale_ = std::isfinite(scale) ? scale : 1.0f;
    MotionChanged();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    // The finite test must come first, since std::max(NaN, 0) returns NaN. Both -2 and infinity
    // end up as 0.
    angularDrag_ = std::isfinite(angularDrag) ? std::max(angularDrag, 0.0f) : 0.0f;
    ShapeChanged();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic_) return;
    // A mass that is not positive counts as 1, which keeps the impulse division finite. With mass
    // 2, an impulse of 10 adds 5 to the velocity and an acceleration of 10 gathers a force of 20.
    const float m = mass_ > 0.0f ? mass_ : 1.0f;
    switch (mode) {
        case ForceMode::force: pendingForce_ += force; return;
        case ForceMode::acceleration: pendingForce_ += force * m; return;
        case ForceMode::impulse: velocity_ += force / m; break;
        case ForceMode::velocityChange: velocity_ += force; break;
    }
    MotionChanged();
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::force: pendingTorque_ += torque; return;
        case ForceMode::acceleration:
            // Angular acceleration times inertia gives the torque to gather. The tensor comes from
            // the world, so outside one this mode and impulse do nothing.
            if (world_ != nullptr) pendingTorque_ += world_->ApplyInertia(*this, torque, false);
            return;
        case ForceMode::impulse:
            if (world_ == nullptr) return;
            angularVelocity_ += world_->ApplyInertia(*this, torque, true);
            break;
        case ForceMode::velocityChange: angularVelocity_ += torque; break;
    }
    MotionChanged();
}

void Rigidbody::MotionChanged() {
    if (world_ != nullptr) world_->PushMotion(*this);
}

void Rigidbody::ShapeChanged() {
    if (world_ != nullptr) world_->MarkChanged(object());
}

}  // namespace engine
