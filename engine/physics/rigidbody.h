#pragma once
// A rigid body: puts its object under the simulation. A dynamic body moves its
// transform after each physics step; moving the transform by code (or moving or
// changing a parent) moves the body there, keeping its velocities. A kinematic
// body goes where its transform goes and pushes dynamic bodies out of the way.
// The object's enabled colliders (except mesh colliders, which stay static) are
// the body's shape; a body without any collides with nothing but still falls.
// Bodies never fall asleep, so velocities set by code always apply.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_of.h"

namespace engine {

class PhysicsWorld;

// How AddForce / AddTorque read their vector: a force or torque over the next step,
// an acceleration over the next step (mass ignored), an impulse, or a change of
// velocity applied at once (mass ignored).
KELVARO_ENUM(ForceMode, force, acceleration, impulse, velocityChange)

class Rigidbody : public BehaviourOf<Rigidbody> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    static void Reflect(TypeBuilder<Rigidbody>& t);

    void OnEnable() override;
    void OnDisable() override;
    bool RegistersFirst() const override { return true; }

    float mass() const { return mass_; }
    void SetMass(float mass);

    // World-space velocity in units per second; zero while kinematic.
    Vec3 velocity() const { return velocity_; }
    // Ignored while kinematic: a kinematic body moves only with its transform.
    void SetVelocity(Vec3 velocity);
    // World-space angular velocity in radians per second; zero while kinematic.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 angularVelocity);

    // Becoming kinematic stops the body (both velocities read zero afterwards);
    // becoming dynamic again starts it at rest, so saved velocities can be added back.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // The share of the world's gravity this body falls under (1 by default): small
    // props on a model-sized scene fall as they would at their own scale.
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // Spin damping rate per second (at least 0): without contact, spin falls as
    // e^(-angularDrag t). It lets small rolling bodies come to rest instead of rolling
    // on, or spinning up, about their thin axis.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);

    // Both ignored while kinematic. Torque and angular changes are in world axes.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::force);

private:
    friend class PhysicsWorld;
    friend class BulletWorld;

    void MotionChanged();
    void ShapeChanged();

    float mass_ = 1.0f;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float gravityScale_ = 1.0f;
    float angularDrag_ = 0.0f;

    Vec3 pendingForce_{0.0f};        // world force and torque for the next step
    Vec3 pendingTorque_{0.0f};
    PhysicsWorld* world_ = nullptr;  // set while in the world
};

}  // namespace engine
