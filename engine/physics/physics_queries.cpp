// Ray casts and sphere overlaps. Bullet's broadphase picks the candidates; the
// primitives are then tested exactly (primitive_shape.h), meshes through Bullet.

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Collects the collision objects whose bounds the ray crosses, without letting
// Bullet test their shapes.
struct RayCandidates : btCollisionWorld::RayResultCallback {
    std::vector<btCollisionObject*> objects;
    // Bullet asks this before testing a shape. Noting the object and answering false turns the ray
    // test into a pure bounds query; the method is const in Bullet, hence the cast.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const_cast<RayCandidates*>(this)->objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return false;
    }
    // Pure virtual in the base, so it must exist; no shape test gets as far as calling it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1.0f; }
};

struct BoundsCandidates : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct Touching : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can report points that are still apart, with a positive distance; only contact or
        // penetration counts.
        if (point.getDistance() <= 0.0f) touching = true;
        return 0.0f;
    }
};

// The range check comes before the shift, which is undefined for a negative count or one of 32 and
// more. Layer 3 tests bit 8 of the mask.
bool OnLayer(const ObjectRecord& record, std::uint32_t layerMask) {
    const int layer = record.object->layer();
    return layer >= 0 && layer < 32 && (layerMask & (1u << static_cast<unsigned>(layer))) != 0;
}

// The colliders a collision object stands for: one standalone slot, or the
// compound children of a body.
template <class F>
void ForEachSlot(btCollisionObject& object, F&& visit) {
    auto& record = *static_cast<ObjectRecord*>(object.getUserPointer());
    // A user index of 0 or more is a position in record.slots, so slots must not be erased or
    // reordered while their collision objects are in the world.
    if (object.getUserIndex() >= 0) {
        visit(record, *record.slots[static_cast<std::size_t>(object.getUserIndex())]);
        return;
    }
    for (const auto& slot : record.slots) {
        // Slots with child -1 have a collision object of their own and are visited through it;
        // taking them here too would report them twice.
        if (slot->child >= 0) visit(record, *slot);
    }
}

// Rays farther than this lose precision in float (in Bullet's scaled units) and reach
// past any scene.
constexpr float longestRay = 1e5f;

}  // namespace

// Gathers candidates by bounds, then tests each slot's shape and keeps the nearest hit. Distances
// are in the engine's units along the normalized direction, whatever the length of the one passed
// in.
std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask) {
    const float length = glm::length(direction);
    // One sum covers all three coordinates, since an infinity or NaN in any of them makes it
    // non-finite. An infinite maxDistance is accepted and cut to longestRay below.
    if (!std::isfinite(length) || length < 1e-12f || !std::isfinite(origin.x + origin.y + origin.z) ||
        std::isnan(maxDistance)) {
        scene_.log().Write("physics: Raycast needs a finite origin, a non-zero direction and a length; "
                           "reporting no hit");
        return std::nullopt;
    }
    if (!(maxDistance > 0.0f)) return std::nullopt;
    // Brings in transforms and fields changed since the last step, so the ray meets the scene as
    // it is now. It can rebuild Bullet objects, so it has to run before candidates are collected.
    bullet_->SyncAll();
    const Vec3 dir = direction / length;
    const float reach = std::min(maxDistance, longestRay);
    const btVector3 from = ToBtLength(origin);
    const btVector3 to = ToBtLength(origin + dir * reach);

    RayCandidates candidates;
    bullet_->world().rayTest(from, to, candidates);

    std::optional<RaycastHit> best;
    float bestDistance = reach;  // in the engine's units; the primitives' tests run in Bullet's
    for (btCollisionObject* object : candidates.objects) {
        ForEachSlot(*object, [&](const ObjectRecord& record, const ColliderSlot& slot) {
            if (!OnLayer(record, layerMask) || slot.shape == nullptr) return;
            const btTransform frame = slot.Frame(record);
            if (slot.built.primitive) {
                const btTransform inverse = frame.inverse();
                const Vec3 localOrigin = ToVec3(inverse * from);
                // A direction takes only the rotation, not the frame's origin; the transpose of a
                // rotation is its inverse.
                const Vec3 localDir = ToVec3(frame.getBasis().transpose() * ToBt(dir));
                // The best distance so far is the limit, in Bullet's units: 2 becomes 200. This
                // branch does no comparison of its own and relies on the limit to refuse farther
                // hits.
                auto hit = RaycastShape(*slot.built.primitive, localOrigin, localDir, bestDistance * bulletScale);
                if (!hit) return;
                bestDistance = hit->distance / bulletScale;
                best = RaycastHit{origin + dir * bestDistance, ToVec3(frame.getBasis() * ToBt(hit->normal)),
                                  bestDistance, slot.collider};
                return;
            }
            btCollisionWorld::ClosestRayResultCallback closest(from, to);
            btTransform rayFrom;
            btTransform rayTo;
            rayFrom.setIdentity();
            rayTo.setIdentity();
            rayFrom.setOrigin(from);
            rayTo.setOrigin(to);
            // Casts the whole ray against this one shape, regardless of hits found earlier, which
            // is why the distance is compared afterwards.
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, object, slot.shape.get(), frame, closest);
            if (!closest.hasHit()) return;
            // The fraction runs from origin to reach: 0.25 of a reach of 8 is a distance of 2.
            const float distance = closest.m_closestHitFraction * reach;
            if (distance >= bestDistance) return;
            Vec3 normal = glm::normalize(ToVec3(closest.m_hitNormalWorld));
            // Turns the normal to face the ray's origin, whichever side of the triangle was hit.
            if (glm::dot(normal, dir) > 0.0f) normal = -normal;
            bestDistance = distance;
            best = RaycastHit{origin + dir * distance, normal, distance, slot.collider};
        });
    }
    return best;
}

// Works like Raycast: sync, candidates by bounds, then a test per slot. A collider is listed once
// for its slot, in no particular order of distance.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask) {
    std::vector<Collider*> found;
    if (!std::isfinite(center.x + center.y + center.z) || !std::isfinite(radius) || radius < 0.0f) {
        scene_.log().Write("physics: OverlapSphere needs a finite centre and a radius of at least 0; "
                           "reporting no colliders");
        return found;
    }
    bullet_->SyncAll();
    BoundsCandidates candidates;
    // The box around the sphere only narrows the search: its corners reach beyond the sphere, so a
    // candidate may still be clear of it.
    bullet_->world().getBroadphase()->aabbTest(ToBtLength(center - Vec3(radius)), ToBtLength(center + Vec3(radius)),
                                               candidates);

    const float scaledRadius = radius * bulletScale;
    // A radius of 0 is allowed, and the probe then gets a tiny sphere. Only the mesh test uses the
    // probe; primitives compare with the radius itself.
    btSphereShape sphere(std::max(scaledRadius, minColliderExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.getWorldTransform().setOrigin(ToBtLength(center));
    for (btCollisionObject* object : candidates.objects) {
        ForEachSlot(*object, [&](const ObjectRecord& record, const ColliderSlot& slot) {
            if (!OnLayer(record, layerMask) || slot.shape == nullptr) return;
            const btTransform frame = slot.Frame(record);
            bool touching = false;
            if (slot.built.primitive) {
                const Vec3 local = ToVec3(frame.inverse() * ToBtLength(center));
                // The distance from the centre to the shape, both in Bullet's units; just touching
                // counts.
                touching = DistanceToShape(*slot.built.primitive, local) <= scaledRadius;
            } else {
                Touching contact;
                bullet_->world().contactPairTest(&probe, object, contact);
                touching = contact.touching;
            }
            if (touching) found.push_back(slot.collider);
        });
    }
    return found;
}

}  // namespace engine
