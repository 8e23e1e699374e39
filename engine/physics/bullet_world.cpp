/*
 * Keeps a Bullet world in step with the scene, one record per GameObject. Sync carries transforms
 * and collider geometry into Bullet, rebuilding an object when its shapes changed and merely
 * moving it when its pose did; WriteBack carries the motion of dynamic bodies back to the
 * transforms. The pose stored in each record is the last one both sides agreed on, and so tells an
 * outside move from Bullet's own. Lengths cross the border through bulletScale. Shapes that are
 * not part of a body become static collision objects of their own.
 */
#include "engine/physics/bullet_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

btTransform Offset(const btVector3& offset) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(offset);
    return t;
}

btTransform Offset(Vec3 offset) { return Offset(ToBt(offset)); }

// A capsule as a row of overlapping spheres along its core segment, spaced at most a
// radius apart (the surface between them dips by under 14% of the radius).
// Bullet's own capsule touches a face through a single, wandering contact point: a
// small one lying down wobbles on it, spins up and sinks through what it lies on,
// while spheres meet faces and triangles through exact, steady contacts.
class SphereChainShape : public btCompoundShape {
public:
    // The count makes the spacing less than a radius: radius 0.5 and half segment 0.5 give 4
    // spheres 0.333 apart. A half segment of 0 still gives 2, which keeps the divisor n - 1 from
    // being 0.
    explicit SphereChainShape(const PrimitiveShape& p) : btCompoundShape(false), ball_(p.radius) {
        const int n = 2 + static_cast<int>(std::ceil(2.0f * p.halfSegment / p.radius));
        for (int i = 0; i < n; ++i) {
            btVector3 at(0, 0, 0);
            at[p.axis] = -p.halfSegment + 2.0f * p.halfSegment * static_cast<float>(i) / static_cast<float>(n - 1);
            addChildShape(Offset(at), &ball_);
        }
    }

private:
    // Shared by all the children; the compound keeps bare pointers to it and does not own it.
    btSphereShape ball_;
};

std::unique_ptr<btCollisionShape> MakePrimitive(const PrimitiveShape& p) {
    switch (p.kind) {
        case PrimitiveShape::Kind::sphere:
            return std::make_unique<btSphereShape>(p.radius);
        case PrimitiveShape::Kind::capsule: return std::make_unique<SphereChainShape>(p);
        case PrimitiveShape::Kind::box: {
            auto box = std::make_unique<btBoxShape>(ToBt(p.halfExtents));
            // Bullet's default margin (4 cm) swallows a thin slab whole, and bodies drop
            // through it; keep the margin a fraction of the box's thinnest side.
            box->setMargin(std::min(box->getMargin(), 0.2f * SmallestExtent(p)));
            return box;
        }
    }
    return nullptr;
}

// Inertia of the body's shapes about its origin (diagonal part), each shape taking
// a share of the mass by volume.
btVector3 BodyInertia(const ObjectRecord& record, btScalar mass) {
    std::vector<std::pair<const ColliderSlot*, float>> parts;
    float total = 0.0f;
    for (const auto& slot : record.slots) {
        // Needs the child indices BuildBody has just assigned. A slot with one has a primitive,
        // which makes the dereference below valid; triggers and meshes have none.
        if (slot->child < 0) continue;
        const PrimitiveShape& p = *slot->built.primitive;
        float volume = 0.0f;
        switch (p.kind) {
            case PrimitiveShape::Kind::sphere: volume = p.radius * p.radius * p.radius * 4.18879f; break;
            case PrimitiveShape::Kind::capsule:
                volume = p.radius * p.radius * (p.radius * 4.18879f + 6.28319f * p.halfSegment);
                break;
            case PrimitiveShape::Kind::box: volume = 8.0f * p.halfExtents.x * p.halfExtents.y * p.halfExtents.z; break;
        }
        parts.emplace_back(slot.get(), volume);
        total += volume;
    }
    btVector3 inertia(0, 0, 0);
    for (const auto& [slot, volume] : parts) {
        // When every volume is 0 the mass is split evenly. With no parts at all the loop does not
        // run and the inertia stays 0.
        const btScalar m = total > 0.0f ? mass * volume / total : mass / static_cast<btScalar>(parts.size());
        btVector3 own;
        slot->shape->calculateLocalInertia(m, own);
        const btVector3 d = ToBt(slot->built.center);
        // The parallel axis theorem moves each shape's inertia to the body's origin: a mass of 2
        // at (3, 0, 0) adds (0, 18, 18).
        inertia += own + m * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                       d.x() * d.x() + d.y() * d.y());
    }
    return inertia;
}

// Equal up to rounding: a scale read back from a turning object under a scaled parent
// wobbles in its last bits, and rebuilding the body for that would drop its contacts.
bool Near(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max(std::abs(a), std::abs(b)); }
// The tolerance is relative and taken per axis: 100 and 100.0005 count as equal, 100 and 100.01 do
// not, and 0 equals nothing but 0.
bool Near(Vec3 a, Vec3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

// Meshes are compared by pointer, so a change of the data inside the same mesh does not count as a
// difference here.
bool SameGeometry(const ColliderGeometry& a, const ColliderGeometry& b) {
    if (a.primitive.has_value() != b.primitive.has_value() || a.mesh != b.mesh) return false;
    if (!Near(a.center, b.center) || !Near(a.meshScale, b.meshScale)) return false;
    if (!a.primitive) return true;
    const PrimitiveShape& p = *a.primitive;
    const PrimitiveShape& q = *b.primitive;
    return p.kind == q.kind && p.axis == q.axis && Near(p.radius, q.radius) && Near(p.halfSegment, q.halfSegment) &&
           Near(p.halfExtents, q.halfExtents);
}

}  // namespace

// Needs a slot that was built into something: a standalone object, the body's single shape, whose
// centre is the body's own origin, or a child of the compound.
btTransform ColliderSlot::Frame(const ObjectRecord& record) const {
    if (child < 0) return standalone->getWorldTransform();
    if (record.compound == nullptr) return record.body->getWorldTransform();
    return record.body->getWorldTransform() * record.compound->getChildTransform(child);
}

// A body is built only for a record with a rigidbody, so the dereference holds.
bool ObjectRecord::dynamic() const { return body != nullptr && !rigidbody->isKinematic(); }

btDefaultCollisionConstructionInfo BulletWorld::SmallPools() {
    // These sizes are no limit on contacts: Bullet falls back on the heap when a pool is full.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

BulletWorld::BulletWorld(Log& log) : log_(log) {
    // Bullet pushes apart overlaps deeper than this by split impulse, which corrects positions
    // without adding speed. With a threshold so near 0, that covers almost any overlap.
    world_.getSolverInfo().m_splitImpulsePenetrationThreshold = -1e-4f * bulletScale;
}

BulletWorld::~BulletWorld() {
    for (const auto& record : records_) {
        Teardown(*record);
        // Components can outlive the world; clearing their pointers keeps them from reaching into
        // it afterwards.
        if (record->rigidbody != nullptr) record->rigidbody->world_ = nullptr;
        for (const auto& slot : record->slots) slot->collider->world_ = nullptr;
    }
}

ObjectRecord* BulletWorld::Find(const GameObject& object) const {
    auto it = byObject_.find(&object);
    return it != byObject_.end() ? it->second : nullptr;
}

ObjectRecord& BulletWorld::Get(GameObject& object) {
    if (ObjectRecord* r = Find(object)) return *r;
    auto record = std::make_unique<ObjectRecord>();
    record->object = &object;
    ObjectRecord& r = *record;
    // Records are held by pointer, so their addresses survive growth of the vector; the map and
    // Bullet's user pointers rely on that.
    records_.push_back(std::move(record));
    byObject_[&object] = &r;
    return r;
}

void BulletWorld::Release(ObjectRecord& record) {
    // Bullet must let go of the objects before the record or its shapes can be destroyed.
    Teardown(record);
    // A record that still has components is rebuilt by its next Sync; an empty one is erased
    // below, and the reference is then dead.
    record.changed = true;
    if (!record.empty()) return;
    byObject_.erase(record.object);
    auto it = std::find_if(records_.begin(), records_.end(), [&](const auto& r) { return r.get() == &record; });
    records_.erase(it);
}

void BulletWorld::SyncAll() {
    for (const auto& record : records_) Sync(*record);
}

void BulletWorld::Sync(ObjectRecord& record) {
    const Transform& t = record.object->transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    // Shapes are built in Bullet's units.
    const Vec3 scale = t.lossyScale() * bulletScale;
    // Returns before the change flag is looked at, so a pending rebuild waits until the pose is
    // finite again. The message appears once per bad spell.
    if (!Finite(position) || !Finite(rotation) || !Finite(scale)) {
        if (!record.reportedBadPose) {
            log_.Write("physics: '" + record.object->name() +
                       "' has a non-finite position, rotation or scale; its physics stays where it was");
            record.reportedBadPose = true;
        }
        return;
    }
    record.reportedBadPose = false;
    bool changed = record.changed;
    for (std::size_t i = 0; i < record.slots.size() && !changed; ++i) {
        // Geometry is asked for afresh on each Sync, so a changed collider size or object scale is
        // noticed without anyone setting the flag.
        changed = !SameGeometry(record.slots[i]->collider->Geometry(scale), record.slots[i]->built);
    }
    if (changed) {
        Rebuild(record, position, rotation, scale);
    } else if (position != record.position || rotation != record.rotation) {
        // Moving keeps the body, its velocity and its shapes, unlike a rebuild. Motion from Bullet
        // itself does not come here, since WriteBack has already stored that pose.
        Place(record, position, rotation);
    }
}

void BulletWorld::Rebuild(ObjectRecord& record, Vec3 position, Quat rotation, Vec3 scale) {
    // Comes first, as the old body and standalone objects point at shapes that BuildShape is about
    // to replace.
    Teardown(record);
    const btTransform pose(ToBt(rotation), ToBtLength(position));
    for (const auto& slot : record.slots) BuildShape(*slot, scale);
    if (record.rigidbody != nullptr) BuildBody(record, pose);
    for (std::size_t i = 0; i < record.slots.size(); ++i) {
        ColliderSlot& slot = *record.slots[i];
        // Left over after BuildBody are triggers, meshes and, without a rigidbody, every collider;
        // those without a shape get no object.
        if (slot.child >= 0 || slot.shape == nullptr) continue;
        slot.standalone = std::make_unique<btCollisionObject>();
        slot.standalone->setCollisionShape(slot.shape.get());
        slot.standalone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        slot.standalone->setWorldTransform(pose * Offset(slot.built.center));
        slot.standalone->setUserPointer(&record);
        // The slot index identifies the collider behind a standalone object; a body carries -1
        // instead, as it may hold several.
        slot.standalone->setUserIndex(static_cast<int>(i));
        // A trigger pairs with nothing, so no contact is even computed for it; the
        // queries walk the broadphase themselves and still find it.
        const bool trigger = slot.collider->isTrigger();
        // Static objects are masked against one another, as neither of a pair could move.
        world_.addCollisionObject(slot.standalone.get(),
                                  trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter,
                                  trigger ? 0 : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    record.position = position;
    record.rotation = rotation;
    record.changed = false;
}

void BulletWorld::BuildShape(ColliderSlot& slot, Vec3 scale) {
    slot.built = slot.collider->Geometry(scale);
    slot.child = -1;
    if (slot.built.primitive) {
        slot.shape = MakePrimitive(*slot.built.primitive);
        return;
    }
    const auto& mesh = slot.built.mesh;
    if (mesh == nullptr || mesh->indices.empty()) {
        // Without triangles there is nothing to collide with, and a null shape makes Rebuild and
        // BuildBody pass the slot over.
        slot.shape.reset();
        return;
    }
    // The tree is built unscaled and kept while the mesh stays the same, so a change of scale
    // costs only a new wrapper. The wrapper points at the tree and so is dropped before the tree
    // is replaced.
    if (slot.treeMesh != mesh) {
        slot.shape.reset();
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
        // Bullet reads the index and position arrays in place, so they must stay alive and unmoved
        // as long as the tree is used.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
        part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
        part.m_numVertices = static_cast<int>(mesh->positions.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
        part.m_vertexStride = static_cast<int>(sizeof(Vec3));
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        slot.triangles = std::make_unique<btTriangleIndexVertexArray>();
        slot.triangles->addIndexedMesh(part, PHY_INTEGER);
        slot.tree = std::make_unique<btBvhTriangleMeshShape>(slot.triangles.get(), true);
        slot.treeMesh = mesh;
    }
    Vec3 s = slot.built.meshScale;
    for (int i = 0; i < 3; ++i) {
        // Bullet divides by the scale, so no axis may be 0; copysign keeps a mirrored mesh
        // mirrored.
        if (std::abs(s[i]) < minColliderExtent) s[i] = std::copysign(minColliderExtent, s[i]);
    }
    slot.shape = std::make_unique<btScaledBvhTriangleMeshShape>(slot.tree.get(), ToBt(s));
}

void BulletWorld::BuildBody(ObjectRecord& record, const btTransform& pose) {
    Rigidbody& rb = *record.rigidbody;
    std::vector<ColliderSlot*> parts;
    for (const auto& slot : record.slots) {
        if (slot->collider->isTrigger()) continue;
        if (slot->built.primitive) {
            parts.push_back(slot.get());
        } else if (slot->shape != nullptr && !rb.isKinematic() && !record.reportedMeshOnBody) {
            log_.Write("physics: the MeshCollider on '" + record.object->name() +
                       "' stays static; its Rigidbody moves without it");
            record.reportedMeshOnBody = true;
        }
    }
    const bool kinematic = rb.isKinematic();
    // To Bullet a mass of 0 means immovable, right for a kinematic body; the lower bound keeps a
    // dynamic one with mass 0 from becoming static.
    const btScalar mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-6f);
    btCollisionShape* shape = nullptr;
    btVector3 inertia(0, 0, 0);
    record.bodyOffset = Vec3(0.0f);
    // A single shape is used directly, with the body's origin moved to the collider's centre and
    // the shift kept in bodyOffset. Otherwise a compound keeps the origin at the object's own;
    // with no parts it is empty, but still gives the body a shape.
    if (parts.size() == 1) {
        parts[0]->child = 0;
        shape = parts[0]->shape.get();
        record.bodyOffset = parts[0]->built.center;
        if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    } else {
        record.compound = std::make_unique<btCompoundShape>();
        for (ColliderSlot* part : parts) {
            part->child = record.compound->getNumChildShapes();
            record.compound->addChildShape(Offset(part->built.center), part->shape.get());
        }
        shape = record.compound.get();
        if (!kinematic) inertia = BodyInertia(record, mass);
    }
    record.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    btRigidBody& body = *record.body;
    // Has to follow the choice of bodyOffset, which it applies.
    PlaceBody(record, pose);
    // The body never falls asleep, so it reacts even when something it rests on is moved or
    // removed from outside.
    body.setActivationState(DISABLE_DEACTIVATION);
    // Bullet keeps (1 - d)^dt of the spin per step; a rate per second becomes d = 1 - e^-rate.
    body.setDamping(0.0f, 1.0f - std::exp(-rb.angularDrag()));
    body.setUserPointer(&record);
    body.setUserIndex(-1);
    if (kinematic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Fast small bodies (vegetables under a strong gravity) would step through a
    // thin ground; sweep them when they move more than their own size in a step.
    // Bullet sweeps convex shapes only: a capsule (a row of spheres) needs steps short
    // enough for its speed and a ground thicker than it moves in one.
    if (!kinematic && parts.size() == 1) {
        const float extent = SmallestExtent(*parts[0]->built.primitive);
        body.setCcdMotionThreshold(extent);
        body.setCcdSweptSphereRadius(0.5f * extent);
    }
    if (!parts.empty()) {
        world_.addRigidBody(&body);
    } else {
        // A mask of 0 lets a body without colliders move and fall while touching nothing.
        world_.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, 0);
    }
    // Adding a body gives it the world's gravity, so its own is set afterwards; the flag keeps a
    // later change of the world's gravity from overwriting it.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity() ? world_.getGravity() * rb.gravityScale() : btVector3(0, 0, 0));
    if (!kinematic) {
        // A rebuild in mid-flight keeps its motion this way: the velocities come from the
        // Rigidbody, where WriteBack stores them.
        body.setLinearVelocity(ToBtLength(rb.velocity_));
        body.setAngularVelocity(ToBt(rb.angularVelocity_));
    }
}

void BulletWorld::PlaceBody(ObjectRecord& record, const btTransform& pose) {
    const btTransform at = pose * Offset(record.bodyOffset);
    record.body->setWorldTransform(at);
    // Bullet derives a kinematic body's velocity from the difference between these two transforms;
    // setting both makes the placement a jump without speed.
    record.body->setInterpolationWorldTransform(at);
}

void BulletWorld::Place(ObjectRecord& record, Vec3 position, Quat rotation) {
    const btTransform pose(ToBt(rotation), ToBtLength(position));
    if (record.body != nullptr) {
        PlaceBody(record, pose);
        // The bounds are refreshed at once, so a query made before the next step finds the object
        // in its new place.
        world_.updateSingleAabb(record.body.get());
    }
    for (const auto& slot : record.slots) {
        if (slot->standalone == nullptr) continue;
        slot->standalone->setWorldTransform(pose * Offset(slot->built.center));
        world_.updateSingleAabb(slot->standalone.get());
    }
    record.position = position;
    record.rotation = rotation;
}

// Objects leave the world before they are destroyed, and the body goes before the compound it
// points to. The slots keep their shapes and mesh trees, so a rebuild can reuse a tree.
void BulletWorld::Teardown(ObjectRecord& record) {
    for (const auto& slot : record.slots) {
        if (slot->standalone != nullptr) world_.removeCollisionObject(slot->standalone.get());
        slot->standalone.reset();
        slot->child = -1;
    }
    if (record.body != nullptr) world_.removeRigidBody(record.body.get());
    record.body.reset();
    record.compound.reset();
}

void BulletWorld::WriteBackAll() {
    for (const auto& record : records_) {
        // Kinematic bodies and plain colliders follow their transforms, so there is nothing to
        // copy back for them.
        if (record->dynamic()) WriteBack(*record);
    }
}

void BulletWorld::WriteBack(ObjectRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    const btRigidBody& body = *record.body;
    // Velocities are stored and pending forces cleared before the early return below, so this
    // happens for a resting body too.
    rb.velocity_ = FromBtLength(body.getLinearVelocity());
    rb.angularVelocity_ = ToVec3(body.getAngularVelocity());
    rb.pendingForce_ = Vec3(0.0f);
    rb.pendingTorque_ = Vec3(0.0f);

    // Undoes the shift to the collider's centre: an unrotated body at height 3 with an offset of 1
    // puts the object at 2.
    const btTransform pose = body.getWorldTransform() * Offset(-record.bodyOffset);
    const Vec3 position = FromBtLength(pose.getOrigin());
    const Quat rotation = ToQuat(pose.getRotation());
    // Renormalising an unchanged rotation may move it by an ulp; that is no motion.
    const Quat d = rotation - record.rotation;
    const bool turned = std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z), std::abs(d.w)}) > 1e-6f;
    // The stored rotation stays as it was when a turn is too small to count, so a slow turn adds
    // up: at 4e-7 per step it gets through on the third.
    if (position == record.position && !turned) return;

    Transform& t = record.object->transform();
    const Vec3 oldPosition = t.localPosition();
    const Quat oldRotation = t.localRotation();
    t.SetPosition(position);
    t.SetRotation(rotation);
    if (!Finite(t.localPosition()) || !Finite(t.localRotation())) {
        // A parent scaled to nothing holds the object: its placement cannot be
        // expressed, so the transform keeps it and the body goes back there.
        t.SetLocalPosition(oldPosition);
        t.SetLocalRotation(oldRotation);
        // Also stores the restored pose in the record, so the next Sync sees no move.
        Place(record, t.position(), t.rotation());
        return;
    }
    // Read back from the transform, as the way through the parent may round the values; Sync
    // compares exactly and would otherwise take the difference for an outside move.
    record.position = t.position();
    record.rotation = t.rotation();
}

}  // namespace engine
