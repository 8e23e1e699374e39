#pragma once
// Animator: plays an AnimatorController on its object. Parameters steer the
// state machine; the current state's clip writes its curves onto the object and
// its descendants and calls its animation events on the object's behaviours.
//
//   auto& anim = plane.AddBehaviour<Animator>(planeController);
//   anim.SetTrigger("Leave");                 // stays set until a transition uses it
//   if (anim.CurrentStateName() == "Wait") ...
//   anim.speed = 0.0f;                        // frozen: no time passes, no events
//
// Evaluation happens once per frame in the animation phase (AnimationSystem),
// only while the animator is enabled and its object active; disabling keeps the
// state, time and parameters. Transitions are instantaneous. A Play() or
// SetController() made by an animation event of this animator takes effect at
// its next evaluation. Names that do not resolve are reported in the log once
// per animator and ignored.
//
// Registered for tools: `state` (the current state's name, read-only) and `speed`.
// Parameters have no registered fields, their names being the controller's: a
// tool reading "flag.NAME" calls GetBool(NAME) (flags and triggers alike).

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/bound_clip.h"
#include "engine/anim/state_machine.h"
#include "engine/core/behaviour.h"

namespace engine {

class Animator : public BehaviourOf<Animator> {
public:
    // Playback speed of the whole animator; 0 freezes it and so does a negative one.
    float speed = 1.0f;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // Copies carry the controller and the speed; the copy starts in the default
    // state with default parameters.
    Animator(const Animator& other);

    static void Reflect(TypeBuilder<Animator>& t);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Starts the controller afresh: default state at time 0, default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Flags. GetBool also reads whether a trigger is set.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Triggers: set until a transition whose condition uses them fires, or reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Makes `stateName` current at `normalizedTime` (fraction of its length) at
    // once; the next evaluation shows exactly that time, later ones run on from it.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    // The current state's name ("" without a controller or states).
    const std::string& CurrentStateName() const { return stateName_; }
    // Time in the current state as a fraction of its length, counting on past 1.
    float normalizedTime() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One frame of `deltaTime` seconds; called by AnimationSystem.
    void Evaluate(float deltaTime);

private:
    struct PendingPlay {
        int state = 0;
        float normalizedTime = 0.0f;
    };

    void Bind();
    // Index of a parameter of one of the given types, or -1 after reporting why not.
    int FindParameter(std::string_view name, ParameterType type, ParameterType alsoType, const char* operation) const;
    void FireEvent(const AnimationEvent& event);
    void ShowCurrentClip();
    void Report(std::string problem) const;
    void Report(std::vector<std::string>& problems) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::unique_ptr<StateMachine> machine_;
    BoundClip bound_;
    std::string stateName_;

    bool evaluating_ = false;
    std::optional<PendingPlay> pendingPlay_;
    std::optional<std::shared_ptr<const AnimatorController>> pendingController_;
    std::vector<Ref<Behaviour>> eventTargets_;  // reused by FireEvent

    // Problems are logged once each; those found before Awake wait for it.
    bool awoken_ = false;
    mutable std::set<std::string, std::less<>> reported_;
    mutable std::vector<std::string> unlogged_;
};

}  // namespace engine
