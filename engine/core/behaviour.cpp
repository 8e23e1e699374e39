/*
 * Forwards a behaviour's accessors and routine calls to its object and that object's scene, so
 * they need object_ to be set, which GameObject::Attach does.
 */
#include "engine/core/behaviour.h"

#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"

namespace engine {

Transform& Behaviour::transform() const { return object_->transform(); }
Scene& Behaviour::scene() const { return object_->scene(); }
const FrameTime& Behaviour::Time() const { return object_->scene().time(); }

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again returns before Sync; a real change is stored first, so Sync
    // sees the new state.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Lifecycle::Sync(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return scene().routines().Start(*this, std::move(routine)); }

void Behaviour::StopRoutine(const RoutineHandle& routine) { scene().routines().Stop(routine); }


}  // namespace engine
