#pragma once
// The scene's animation service: evaluates every enabled animator on an active
// object once per frame, in the frame's animation phase (after the stepped
// routines, before LateUpdate), and holds how colour curves reach materials.
// Animators register themselves when enabled; reach it by scene.Service<AnimationSystem>().

#include <utility>
#include <vector>

#include "engine/anim/material_colour_access.h"
#include "engine/core/scene.h"

namespace engine {

class Animator;

class AnimationSystem : public Service {
public:
    explicit AnimationSystem(Scene& scene);

    // Animators are evaluated in the order they were last enabled.
    void Add(Animator& animator);
    void Remove(Animator& animator);

    // Set by the render module; colour curves bound before it is set, or while it
    // is unset, are reported and ignored.
    void SetMaterialColourAccess(MaterialColourAccess access) { colours_ = std::move(access); }
    const MaterialColourAccess* materialColourAccess() const {
        return colours_.read && colours_.write ? &colours_ : nullptr;
    }

private:
    void Evaluate();

    Scene& scene_;
    MaterialColourAccess colours_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> pass_;  // this frame's snapshot: the list may change while it runs
};

}  // namespace engine
