/*
 * Ties a collider to the scene's PhysicsWorld: enabling adds it, and disabling or destroying it
 * while added takes it out.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

// world_ is not copied: a copy starts outside the world.
Collider::Collider(const Collider& other) : BehaviourOf<Collider>(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    if (world_ != nullptr) world_->Remove(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
    t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // ColliderGeometry holds no trigger flag, so comparing geometry would miss this.
    if (world_ != nullptr) world_->MarkChanged(object());
}

void Collider::OnEnable() {
    scene().Service<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) world_->Remove(*this);
}

}  // namespace engine
