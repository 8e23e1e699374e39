#pragma once
// Inside of the physics world: the Bullet objects and, per scene object with
// physics, the record of its body and collider shapes and of the pose they were
// last placed at. Only the physics module includes this (and Bullet).

#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace engine {

class GameObject;
class Log;
class Rigidbody;

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat ToQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Bullet's tolerances (margins, contact thresholds, penetration recovery) suit bodies
// from a few centimetres to some metres of its own units; the engine's bodies run down
// to centimetre vegetables on a page-sized diorama in metres. Every length therefore
// enters Bullet multiplied by this: positions, shapes, velocities, gravity and forces
// (torques and inertias by its square).
inline constexpr float bulletScale = 100.0f;
inline btVector3 ToBtLength(Vec3 v) { return ToBt(v * bulletScale); }
inline Vec3 FromBtLength(const btVector3& v) { return ToVec3(v) / bulletScale; }

struct ColliderSlot {
    Collider* collider = nullptr;
    ColliderGeometry built;                   // what `shape` was built from
    std::unique_ptr<btCollisionShape> shape;  // null for an empty mesh
    int child = -1;                           // index in the body's compound, -1 standalone
    std::unique_ptr<btCollisionObject> standalone;

    // Mesh colliders: the unscaled tree over the triangles, kept while the mesh stays.
    std::shared_ptr<const TriangleMesh> treeMesh;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;

    // Where the collider's shape frame is in the world now.
    btTransform Frame(const struct ObjectRecord& record) const;
};

struct ObjectRecord {
    GameObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<std::unique_ptr<ColliderSlot>> slots;
    // A body of one primitive collider uses that shape directly, with the body's
    // origin at the collider's centre (Bullet sweeps fast bodies against thin
    // ground only when their shape is convex); other bodies use a compound.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    Vec3 bodyOffset{0.0f};  // body origin in the object's scaled local axes
    bool changed = true;  // rebuild at the next update
    // The transform's world pose when the Bullet objects were last placed from it or
    // wrote to it; a different pose means code moved the object.
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool reportedBadPose = false;
    bool reportedMeshOnBody = false;

    bool empty() const { return rigidbody == nullptr && slots.empty(); }
    bool dynamic() const;
};

class BulletWorld {
public:
    explicit BulletWorld(Log& log);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return world_; }
    const std::vector<std::unique_ptr<ObjectRecord>>& records() const { return records_; }

    ObjectRecord* Find(const GameObject& object) const;
    ObjectRecord& Get(GameObject& object);
    // Takes the record's objects out of the simulation (to be rebuilt) and drops
    // the record when nothing is left on it.
    void Release(ObjectRecord& record);

    // Takes up what code changed on every record: rebuilds changed shapes and
    // bodies, moves what was moved.
    void SyncAll();
    // Dynamic bodies' poses to their transforms and velocities to their Rigidbody.
    void WriteBackAll();

private:
    void Sync(ObjectRecord& record);
    void Rebuild(ObjectRecord& record, Vec3 position, Quat rotation, Vec3 scale);
    void BuildShape(ColliderSlot& slot, Vec3 scale);
    void BuildBody(ObjectRecord& record, const btTransform& pose);
    void Place(ObjectRecord& record, Vec3 position, Quat rotation);
    void PlaceBody(ObjectRecord& record, const btTransform& pose);
    void Teardown(ObjectRecord& record);
    void WriteBack(ObjectRecord& record);
    static btDefaultCollisionConstructionInfo SmallPools();

    Log& log_;
    // Bullet's default pools (4096 contact manifolds and as many collision algorithms) cost
    // megabytes of memory set up at every start; a diorama holds a few dozen bodies, and
    // Bullet allocates beyond its pools when they run out.
    btDefaultCollisionConfiguration configuration_{SmallPools()};
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<ObjectRecord>> records_;
    std::unordered_map<const GameObject*, ObjectRecord*> byObject_;
};

}  // namespace engine
