#pragma once
// An animator controller: the authored, shared state machine that animators
// play. Parameters (flags, triggers, floats, integers), states with a clip and a
// speed, transitions between them and the default state.
//
//   auto c = std::make_shared<AnimatorController>("Plane");
//   c->AddTrigger("Leave");
//   c->AddState("Wait", waitClip);                     // the first state is the default
//   c->AddState("PlaneLeave", leaveClip);
//   c->AddTransition("Wait", "PlaneLeave").When("Leave");
//   c->AddTransition("PlaneLeave", "Wait").ExitTime(1.0f);
//
// Transitions are checked any-state ones first, then those of the current state,
// each group in the order added. Names are resolved when an animator takes the
// controller; what does not resolve is reported in the log then and ignored.
// References returned by the Add operations stay valid while the controller lives.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class ParameterType { flag, trigger, floating, integer };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::flag;
    bool defaultFlag = false;
    float defaultFloat = 0.0f;
    int defaultInteger = 0;
};

// isTrue: a flag is true or a trigger is set; isFalse: the reverse. greater, less
// and equals compare a float or integer parameter with the threshold.
enum class ConditionMode { isTrue, isFalse, greater, less, equals };

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::isTrue;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    bool fromAnyState = false;
    std::string from;  // empty for any-state transitions
    std::string to;
    std::vector<TransitionCondition> conditions;
    // Normalised time of the source state at which the transition may fire. Below 1
    // on a looping state it is met once per loop; otherwise from that time on.
    std::optional<float> exitTime;
    // Any-state transitions skip their own target state unless this is set.
    bool canTransitionToSelf = false;

    AnimatorTransition& When(std::string parameter);
    AnimatorTransition& WhenNot(std::string parameter);
    AnimatorTransition& WhenGreater(std::string parameter, float threshold);
    AnimatorTransition& WhenLess(std::string parameter, float threshold);
    AnimatorTransition& WhenEquals(std::string parameter, int value);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& ToSelf(bool allowed = true);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: an empty state 1 s long
    float speed = 1.0f;                         // multiplies the animator's speed; below 0 acts as 0
    std::optional<ClipWrap> wrap;               // overrides the clip's loop setting

    AnimatorState& Speed(float s);
    AnimatorState& Wrap(ClipWrap w);
    ClipWrap effectiveWrap() const;
    float playLength() const { return clip ? clip->playLength() : 1.0f; }
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {});

    const std::string& name() const { return name_; }

    AnimatorParameter& AddFlag(std::string name, bool defaultValue = false);
    AnimatorParameter& AddTrigger(std::string name);
    AnimatorParameter& AddFloat(std::string name, float defaultValue = 0.0f);
    AnimatorParameter& AddInteger(std::string name, int defaultValue = 0);

    // The first state added is the default one.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    const std::string& defaultState() const { return defaultState_; }

    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    const std::deque<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

    // Index by name, or -1.
    int FindParameter(std::string_view parameterName) const;
    int FindState(std::string_view stateName) const;

private:
    AnimatorParameter& AddParameter(std::string name, ParameterType type);

    std::string name_;
    std::string defaultState_;
    std::deque<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;
};

}  // namespace engine
