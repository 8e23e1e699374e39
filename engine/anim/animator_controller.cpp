/*
 * Assembles the authored state machine that animators share. Parameters, states and transitions
 * are appended to their own lists, and the Add calls return a reference to the new entry so that
 * its settings can be chained on. Names are stored as given, without a check that they exist or
 * are unique; FindParameter and FindState turn them into indexes later.
 */
#include "engine/anim/animator_controller.h"

#include <utility>

namespace engine {

namespace {

template <class List>
int IndexOf(const List& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The first match wins, so a later entry with the same name cannot be reached by name.
        if (list[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

AnimatorTransition& AnimatorTransition::When(std::string parameter) {
    // A true or false test compares with no number; the 0 only fills the field. Conditions add up:
    // When("A").WhenGreater("B", 2) stores both in that order.
    conditions.push_back({std::move(parameter), ConditionMode::isTrue, 0.0f});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenNot(std::string parameter) {
    conditions.push_back({std::move(parameter), ConditionMode::isFalse, 0.0f});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenGreater(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), ConditionMode::greater, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenLess(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), ConditionMode::less, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenEquals(std::string parameter, int value) {
    // Stored as a float, which holds whole numbers exactly up to 16,777,216 either side of zero;
    // beyond that some are rounded.
    conditions.push_back({std::move(parameter), ConditionMode::equals, static_cast<float>(value)});
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    // A fraction of the state's length, not seconds: 0.5 on a 2 s clip means 1 s. Unlike
    // conditions, a second call replaces the first.
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

AnimatorState& AnimatorState::Speed(float s) {
    speed = s;
    return *this;
}

AnimatorState& AnimatorState::Wrap(ClipWrap w) {
    wrap = w;
    return *this;
}

// The state's own setting wins over the clip's, so a clip authored as `once` can loop in one state
// and not in another. A state with neither plays once.
ClipWrap AnimatorState::effectiveWrap() const {
    if (wrap) return *wrap;
    return clip ? clip->wrap() : ClipWrap::once;
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

AnimatorParameter& AnimatorController::AddParameter(std::string name, ParameterType type) {
    // Appending to a deque leaves references to its earlier elements valid; in a vector, growth
    // would break those already handed out.
    AnimatorParameter& p = parameters_.emplace_back();
    p.name = std::move(name);
    p.type = type;
    return p;
}

AnimatorParameter& AnimatorController::AddFlag(std::string name, bool defaultValue) {
    AnimatorParameter& p = AddParameter(std::move(name), ParameterType::flag);
    p.defaultFlag = defaultValue;
    return p;
}

AnimatorParameter& AnimatorController::AddTrigger(std::string name) {
    // Takes no default value, so defaultFlag stays false.
    return AddParameter(std::move(name), ParameterType::trigger);
}

AnimatorParameter& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter& p = AddParameter(std::move(name), ParameterType::floating);
    p.defaultFloat = defaultValue;
    return p;
}

AnimatorParameter& AnimatorController::AddInteger(std::string name, int defaultValue) {
    AnimatorParameter& p = AddParameter(std::move(name), ParameterType::integer);
    p.defaultInteger = defaultValue;
    return p;
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    // Copies the name before the move below takes it.
    if (states_.empty() && defaultState_.empty()) defaultState_ = name;
    AnimatorState& s = states_.emplace_back();
    s.name = std::move(name);
    s.clip = std::move(clip);
    return s;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    AnimatorTransition& t = transitions_.emplace_back();
    // This mark, not the empty `from`, tells an any-state transition from one whose source name
    // was left empty.
    t.fromAnyState = true;
    t.to = std::move(to);
    return t;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    // The Add methods only append, so an index stays right when more entries follow.
    return IndexOf(parameters_, parameterName);
}

int AnimatorController::FindState(std::string_view stateName) const { return IndexOf(states_, stateName); }

}  // namespace engine
