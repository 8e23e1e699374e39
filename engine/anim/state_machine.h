#pragma once
// The run-time side of an animator controller: the parameter values, the current
// state and its time, the choice of transitions and the advance of time with the
// animation events met on the way. One per Animator, driven once per frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace engine {

class StateMachine {
public:
    using EventSink = std::function<void(const AnimationEvent&)>;

    // Enters the default state at time 0 with every parameter at its default.
    // Each name that does not resolve is described in `problems`, and the
    // transition or condition that uses it is ignored (a condition that does not
    // resolve never holds).
    StateMachine(std::shared_ptr<const AnimatorController> controller, std::vector<std::string>& problems);

    // Parameters by index (see AnimatorController::FindParameter).
    bool flag(int parameter) const { return values_[Slot(parameter)].flag; }
    float number(int parameter) const { return values_[Slot(parameter)].number; }
    int integer(int parameter) const { return values_[Slot(parameter)].integer; }
    void SetFlag(int parameter, bool v) { values_[Slot(parameter)].flag = v; }
    void SetNumber(int parameter, float v) { values_[Slot(parameter)].number = v; }
    void SetInteger(int parameter, int v) { values_[Slot(parameter)].integer = v; }

    // The current state, or nullptr for a controller without states.
    const AnimatorState* current() const;
    // Time in the current state as a fraction of its length, counting on past 1
    // (the whole part counts the loops of a looping state).
    double normalizedTime() const;
    // The clip time the current state shows: wrapped into the clip when looping,
    // held at the end otherwise.
    float sampleTime() const;

    // Makes `state` current at `normalizedTime` (below 0 acts as 0); the next
    // Advance holds still, so that frame shows exactly that time.
    void Play(int state, float normalizedTime);

    // Runs one frame: transitions whose conditions hold, then `delta` seconds of
    // state time (the frame time times the animator's speed, 0 or more) with
    // exit-time transitions taken at their exact point and the events passed on
    // the way sent to `fire` in time order. Returns false when transitions kept
    // firing in one frame (a cycle in the controller) and were stopped.
    bool Advance(double delta, const EventSink& fire);

private:
    struct ParameterValue {
        bool flag = false;
        float number = 0.0f;
        int integer = 0;
    };
    struct Condition {
        int parameter = -1;
        ConditionMode mode = ConditionMode::isTrue;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        bool toSelf = false;
    };

    std::size_t Slot(int parameter) const { return static_cast<std::size_t>(parameter); }
    const AnimatorState& State(int index) const;
    bool ConditionsHold(const Transition& t) const;
    bool Applies(const Transition& t) const;
    bool ExitTimeReached(const Transition& t) const;
    // Earliest exit-time point of an applicable transition in (time_, end]; the
    // transition's index or -1.
    int NextExitCrossing(double end, double& point) const;
    void Take(const Transition& t);
    void FireEvents(double from, double to, const EventSink& fire) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> values_;
    std::vector<Transition> transitions_;  // any-state ones first
    int current_ = -1;
    double time_ = 0.0;          // clip seconds since the state was entered
    bool startIncluded_ = true;  // events exactly at time_ are still due
    bool holdOneFrame_ = false;
};

}  // namespace engine
