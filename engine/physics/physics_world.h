#pragma once
// The physics world: one per scene (scene.Service<PhysicsWorld>()), on Bullet.
//
//   auto& physics = scene.Service<PhysicsWorld>();
//   physics.SetGravity({0, -9.81f, 0});
//   if (auto hit = physics.Raycast(from, {0, -1, 0}, 100, scene.layers().GetMask({"FieldCheck"}))) ...
//
// Colliders and rigid bodies enter the world when they are enabled on an active
// object and leave it when disabled, deactivated or destroyed. In the frame's
// physics phase the world takes up what code changed (moved transforms, changed
// shapes and scales), steps the simulation in fixed steps fed by the frame time,
// and writes the poses of dynamic bodies back to their transforms. Queries take up
// code changes first too, so an object moved or activated a moment ago is found.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace engine {

class Collider;
}  // namespace engine
class btRigidBody;
namespace engine {
class Rigidbody;
class BulletWorld;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // unit, facing the ray's origin
    float distance = 0.0f;
    // Valid for the rest of the frame; keep collider->handle() to hold it longer.
    Collider* collider = nullptr;
};

class PhysicsWorld : public Service {
public:
    static constexpr float defaultFixedTimeStep = 1.0f / 60.0f;
    // The longest frame the windowed front end lets through; the steps always cover it.
    static constexpr float longestFrame = 1.0f / 3.0f;
    static constexpr std::uint32_t allLayers = 0xFFFFFFFFu;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Acceleration of every body that uses gravity, in units per second squared;
    // may change every frame. Default (0, -9.81, 0).
    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);

    // Length of one simulation step, in seconds; each frame runs as many as its frame
    // time holds. Small bodies under a strong gravity need short steps to land and
    // rest cleanly. Values that are not positive and finite are refused with a log line.
    float fixedTimeStep() const { return fixedTimeStep_; }
    void SetFixedTimeStep(float seconds);

    // The nearest collider on a layer of `layerMask` that the ray enters within
    // `maxDistance`. A ray that starts inside a collider never hits that collider
    // (it may hit others, such as the ground beneath). Mesh colliders are hit from
    // either side.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = allLayers);

    // Every collider on a layer of `layerMask` that touches or lies inside the sphere.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask = allLayers);

private:
    friend class Collider;
    friend class Rigidbody;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // The object's shapes or body settings changed: rebuild at the next update.
    void MarkChanged(const GameObject& object);
    // Velocities and gravity flag of `body` to the simulation.
    void PushMotion(Rigidbody& body);
    // The body's own gravity from the world's, its flag and its scale.
    void ApplyGravity(const Rigidbody& rb, btRigidBody& body) const;
    // `v` times the body's world inertia tensor (or its inverse).
    Vec3 ApplyInertia(const Rigidbody& body, Vec3 v, bool inverse) const;

    void Step(float deltaTime);

    Scene& scene_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float fixedTimeStep_ = defaultFixedTimeStep;
    std::unique_ptr<BulletWorld> bullet_;
};

}  // namespace engine
