/*
 * Keeps a list of handles to animators and evaluates them in that order when the scene reaches its
 * animation phase.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace engine {

AnimationSystem::AnimationSystem(Scene& scene) : scene_(scene) {
    scene_.OnPhase(FramePhase::animation, [this] { Evaluate(); });
}

void AnimationSystem::Add(Animator& animator) {
    // Dropping an earlier entry first prevents duplicates and moves a re-enabled animator to the
    // end.
    Remove(animator);
    animators_.push_back(animator.handle());
}

void AnimationSystem::Remove(Animator& animator) {
    const Ref<Animator> h = animator.handle();
    std::erase_if(animators_, [&h](const Ref<Animator>& r) { return r.SameTarget(h); });
}

void AnimationSystem::Evaluate() {
    const float deltaTime = scene_.time().deltaTime;
    pass_ = animators_;
    for (const Ref<Animator>& ref : pass_) {
        Animator* a = ref.Get();
        // One destroyed or disabled earlier in this pass is still in the copy.
        if (a == nullptr || !a->isActiveAndEnabled()) continue;
        scene_.Guard(*a, "animation", [a, deltaTime] { a->Evaluate(deltaTime); });
    }
    pass_.clear();
}

}  // namespace engine
