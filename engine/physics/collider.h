#pragma once
// Base of the colliders: the shapes an object occupies in the physics world. An
// enabled collider on an object active in the hierarchy is in the world; on an
// object with a Rigidbody it moves with the body, otherwise it stays where its
// transform puts it (and follows the transform when code moves it). Colliders take
// the object's world scale and its layer at the time of each query.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/physics/primitive_shape.h"

namespace engine {

class PhysicsWorld;

// Triangles of a mesh collider: positions in the object's local space, three
// indices per triangle. Shared, never changed once built.
struct TriangleMesh {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
};

// What a collider occupies for a given world scale: a primitive placed at
// `center` (in the object's scaled local axes), or a triangle mesh.
struct ColliderGeometry {
    std::optional<PrimitiveShape> primitive;
    Vec3 center{0.0f};
    std::shared_ptr<const TriangleMesh> mesh;
    Vec3 meshScale{1.0f};

    bool operator==(const ColliderGeometry&) const = default;
};

class Collider : public BehaviourOf<Collider> {
public:
    ~Collider() override;

    static void Reflect(TypeBuilder<Collider>& t);

    void OnEnable() override;
    void OnDisable() override;
    bool RegistersFirst() const override { return true; }

    // A trigger is found by ray casts and overlap tests but never touches a body:
    // bodies pass through it (the touch area around a diorama, say). On a body's
    // object it stays out of the body's shape, like a mesh collider.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The shape for a world scale. The world compares it with the shape it built at
    // every update, so changed fields (radius, size, mesh...) take effect by themselves.
    virtual ColliderGeometry Geometry(Vec3 worldScale) const = 0;

protected:
    Collider() = default;
    Collider(const Collider& other);

private:
    friend class PhysicsWorld;
    friend class BulletWorld;

    PhysicsWorld* world_ = nullptr;  // set while in the world
    bool isTrigger_ = false;
};

// Dimensions below this are raised to it, so a collider scaled to nothing stays a
// valid (tiny) shape.
inline constexpr float minColliderExtent = 1e-6f;

}  // namespace engine
