/*
 * Steps the simulation in the scene's physics phase and keeps Bullet in line with the components.
 * Add and Remove edit an object's record and release its Bullet objects, while MarkChanged only
 * flags the record; the rebuild waits for the next SyncAll. Step syncs first, then applies pending
 * forces, advances Bullet in fixed steps and writes the results back. Lengths are multiplied by
 * bulletScale on their way into Bullet.
 */
#include "engine/physics/physics_world.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), bullet_(std::make_unique<BulletWorld>(scene.log())) {
    bullet_->world().setGravity(ToBtLength(gravity_));
    scene.OnPhase(FramePhase::physics, [this] { Step(scene_.time().deltaTime); });
}

// Defined here because unique_ptr needs the complete BulletWorld to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec3 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        scene_.log().Write("physics: gravity must be finite; keeping the previous gravity");
        return;
    }
    if (gravity == gravity_) return;
    gravity_ = gravity;
    bullet_->world().setGravity(ToBtLength(gravity));
    // Bodies flagged by ApplyGravity ignore the world's gravity, so each needs its own share set
    // again.
    for (const auto& record : bullet_->records()) {
        if (record->body != nullptr && record->rigidbody != nullptr) {
            ApplyGravity(*record->rigidbody, *record->body);
        }
    }
}

void PhysicsWorld::SetFixedTimeStep(float seconds) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        scene_.log().Write("physics: a fixed time step must be a positive number of seconds; keeping " +
                           std::to_string(fixedTimeStep_));
        return;
    }
    fixedTimeStep_ = seconds;
}

void PhysicsWorld::Add(Collider& collider) {
    // Adding twice would give the collider two slots.
    if (collider.world_ == this) return;
    collider.world_ = this;
    ObjectRecord& record = bullet_->Get(collider.object());
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    record.slots.push_back(std::move(slot));
    // Comes after the slot is in place, since Release drops a record with nothing on it.
    bullet_->Release(record);
}

void PhysicsWorld::Remove(Collider& collider) {
    collider.world_ = nullptr;
    ObjectRecord* record = bullet_->Find(collider.object());
    if (record == nullptr) return;
    // Out of the simulation first: the slot's shape is still in use there.
    bullet_->Release(*record);
    std::erase_if(record->slots, [&](const auto& slot) { return slot->collider == &collider; });
    // The first Release kept the record because the slot was still on it; this one drops it if
    // that was the last part. The record must not be used afterwards.
    if (record->empty()) bullet_->Release(*record);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.world_ == this) return;
    ObjectRecord& record = bullet_->Get(body.object());
    if (record.rigidbody != nullptr) {
        scene_.log().Write("physics: '" + body.object().name() +
                           "' already has a Rigidbody; the second one is left out of the simulation");
        // world_ stays null on the refused body, so removing it later returns at once and leaves
        // the first body in place.
        return;
    }
    body.world_ = this;
    record.rigidbody = &body;
    bullet_->Release(record);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.world_ != this) return;
    body.world_ = nullptr;
    ObjectRecord* record = bullet_->Find(body.object());
    if (record == nullptr || record->rigidbody != &body) return;
    bullet_->Release(*record);
    record->rigidbody = nullptr;
    if (record->empty()) bullet_->Release(*record);
}

void PhysicsWorld::MarkChanged(const GameObject& object) {
    if (ObjectRecord* record = bullet_->Find(object)) record->changed = true;
}

void PhysicsWorld::PushMotion(Rigidbody& rb) {
    ObjectRecord* record = bullet_->Find(rb.object());
    // A record waiting for its rebuild takes the values from the Rigidbody then.
    if (record == nullptr || record->changed || record->body == nullptr) return;
    btRigidBody& body = *record->body;
    ApplyGravity(rb, body);
    // A kinematic body is moved by its transform, so its Rigidbody velocities are not pushed.
    if (rb.isKinematic()) return;
    body.setLinearVelocity(ToBtLength(rb.velocity_));
    body.setAngularVelocity(ToBt(rb.angularVelocity_));
}

void PhysicsWorld::ApplyGravity(const Rigidbody& rb, btRigidBody& body) const {
    // Each body carries its own gravity, so that it can take a share of the world's.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity() ? ToBtLength(gravity_ * rb.gravityScale()) : btVector3(0, 0, 0));
}

// Multiplies a world-space vector by the body's inertia, or by its inverse. The inertia is
// diagonal only in the body's own axes, so the vector is rotated there, scaled per axis and
// rotated back. Without a built body the result is zero.
Vec3 PhysicsWorld::ApplyInertia(const Rigidbody& rb, Vec3 v, bool inverse) const {
    ObjectRecord* record = bullet_->Find(rb.object());
    if (record == nullptr || record->body == nullptr) return Vec3(0.0f);
    const btRigidBody& body = *record->body;
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    // Bullet's inertia is in its own units: lengths squared scaled by bulletScale^2.
    const float lengthSquared = bulletScale * bulletScale;
    // An inertia of 2 is 20000 in Bullet, its inverse 0.00005. For v = 4 the inverse gives 40000 *
    // 0.00005 = 2, and the forward way 80000 / 10000 = 8.
    const btVector3 local = basis.transpose() * ToBt(inverse ? v * lengthSquared : v);
    const btVector3& invInertia = body.getInvInertiaDiagLocal();
    btVector3 scaled;
    for (int i = 0; i < 3; ++i) {
        const btScalar k = invInertia[i];
        // An inverse inertia of 0 means the axis cannot turn; it yields 0 instead of a division by
        // zero.
        scaled[i] = local[i] * (inverse ? k : (k > 0.0f ? 1.0f / k : 0.0f));
    }
    const Vec3 result = ToVec3(basis * scaled);
    return inverse ? result : result / lengthSquared;
}

void PhysicsWorld::Step(float deltaTime) {
    // Runs even when no time passes, so moved objects are still taken up. It must precede the
    // forces, which need the rebuilt bodies.
    bullet_->SyncAll();
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return;
    for (const auto& record : bullet_->records()) {
        if (!record->dynamic()) continue;
        const Rigidbody& rb = *record->rigidbody;
        record->body->applyCentralForce(ToBtLength(rb.pendingForce_));
        record->body->applyTorque(ToBt(rb.pendingTorque_ * (bulletScale * bulletScale)));
    }
    // Caps the catching up after a slow frame: a longestFrame of 0.25 with steps of 0.0625 would
    // allow 4. Bullet discards whole steps beyond the cap and carries a remainder shorter than a
    // step into the next call.
    const int maxSubSteps = static_cast<int>(std::ceil(longestFrame / fixedTimeStep_));
    bullet_->world().stepSimulation(deltaTime, maxSubSteps, fixedTimeStep_);
    bullet_->WriteBackAll();
}

}  // namespace engine
