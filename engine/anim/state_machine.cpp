/*
 * Runs an animator controller: it resolves names to indices once, then moves through states as
 * time passes. Advance first takes transitions that are ready, then spends the frame's seconds in
 * slices, each ending at the next exit-time crossing or at the end of the frame. Each slice fires
 * its events before the state changes, because FireEvents reads the current state. Parameters set
 * between frames decide which transitions hold, and taking one may clear its triggers. A current
 * index of -1 stands for a controller without states.
 */
#include "engine/anim/state_machine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// More transitions than this in one frame means the controller goes round in a
// circle (or its states are far shorter than a frame); the frame stops there.
constexpr int maxTransitionsPerFrame = 64;

std::string TransitionName(const AnimatorTransition& t) {
    return "transition '" + (t.fromAnyState ? std::string("any state") : t.from) + "' -> '" + t.to + "'";
}

}  // namespace

StateMachine::StateMachine(std::shared_ptr<const AnimatorController> controller, std::vector<std::string>& problems)
    : controller_(std::move(controller)) {
    const AnimatorController& c = *controller_;
    for (const AnimatorParameter& p : c.parameters()) {
        ParameterValue v;
        v.flag = p.defaultFlag;
        v.number = p.defaultFloat;
        v.integer = p.defaultInteger;
        values_.push_back(v);
    }

    // Kept apart so that any-state transitions end up first in the final list. Advance takes the
    // first ready one, so they win over a state's own, and the controller's order decides within
    // each group.
    std::vector<Transition> fromStates;
    for (const AnimatorTransition& source : c.transitions()) {
        Transition t;
        t.to = c.FindState(source.to);
        t.from = source.fromAnyState ? -1 : c.FindState(source.from);
        t.exitTime = source.exitTime;
        t.toSelf = source.canTransitionToSelf;
        if (t.to < 0) {
            problems.push_back(TransitionName(source) + ": no state '" + source.to + "'; transition ignored");
            continue;
        }
        // An index of -1 also means any state, so a failed lookup must be dropped here or the
        // transition would apply everywhere.
        if (!source.fromAnyState && t.from < 0) {
            problems.push_back(TransitionName(source) + ": no state '" + source.from + "'; transition ignored");
            continue;
        }
        for (const TransitionCondition& sc : source.conditions) {
            const int parameter = c.FindParameter(sc.parameter);
            if (parameter < 0) {
                problems.push_back(TransitionName(source) + ": no parameter '" + sc.parameter +
                                   "'; the transition never fires");
            }
            // An unresolved condition is kept with its negative index. Leaving it out would make
            // the transition easier to fire, or unconditional if it was the only one.
            t.conditions.push_back({parameter, sc.mode, sc.threshold});
        }
        (source.fromAnyState ? transitions_ : fromStates).push_back(std::move(t));
    }
    transitions_.insert(transitions_.end(), std::make_move_iterator(fromStates.begin()),
                        std::make_move_iterator(fromStates.end()));

    if (c.states().empty()) return;
    current_ = c.FindState(c.defaultState());
    if (current_ < 0) {
        problems.push_back("no default state '" + c.defaultState() + "'; starting in '" + c.states().front().name +
                           "'");
        current_ = 0;
    }
}

const AnimatorState& StateMachine::State(int index) const {
    return controller_->states()[static_cast<std::size_t>(index)];
}

const AnimatorState* StateMachine::current() const { return current_ < 0 ? nullptr : &State(current_); }

double StateMachine::normalizedTime() const {
    return current_ < 0 ? 0.0 : time_ / static_cast<double>(State(current_).playLength());
}

float StateMachine::sampleTime() const {
    if (current_ < 0) return 0.0f;
    const AnimatorState& s = State(current_);
    const double length = static_cast<double>(s.playLength());
    // With a length of 2 and a time of 5, a looping state shows 1 and any other shows 2.
    const double t = s.effectiveWrap() == ClipWrap::loop ? std::fmod(time_, length) : std::min(time_, length);
    return static_cast<float>(t);
}

// Expects a valid state index. Half of a 3 second state starts at 1.5, and events exactly there
// fire on the first advance after the held frame.
void StateMachine::Play(int state, float normalizedTime) {
    current_ = state;
    time_ = static_cast<double>(std::max(normalizedTime, 0.0f)) * static_cast<double>(State(state).playLength());
    startIncluded_ = true;
    holdOneFrame_ = true;
}

// All conditions must hold, so an empty list passes. Triggers are only read here; Take clears
// them.
bool StateMachine::ConditionsHold(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        if (c.parameter < 0) return false;
        const ParameterValue& v = values_[Slot(c.parameter)];
        double x = 0.0;
        switch (controller_->parameters()[Slot(c.parameter)].type) {
            case ParameterType::flag:
            case ParameterType::trigger: x = v.flag ? 1.0 : 0.0; break;
            case ParameterType::floating: x = static_cast<double>(v.number); break;
            case ParameterType::integer: x = static_cast<double>(v.integer); break;
        }
        const double threshold = static_cast<double>(c.threshold);
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::isTrue: holds = x != 0.0; break;
            case ConditionMode::isFalse: holds = x == 0.0; break;
            case ConditionMode::greater: holds = x > threshold; break;
            case ConditionMode::less: holds = x < threshold; break;
            case ConditionMode::equals: holds = x == threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// The self-transition flag matters only for any-state transitions; one that names its source
// applies whenever that state is current.
bool StateMachine::Applies(const Transition& t) const {
    if (t.from >= 0) return t.from == current_;
    return t.toSelf || t.to != current_;
}

bool StateMachine::ExitTimeReached(const Transition& t) const {
    const float exit = *t.exitTime;
    // In a looping state a fraction below 1 comes round in every loop, so it is never treated as
    // already reached; NextExitCrossing finds its next pass.
    if (State(current_).effectiveWrap() == ClipWrap::loop && exit < 1.0f) return false;
    return normalizedTime() >= static_cast<double>(exit);
}

int StateMachine::NextExitCrossing(double end, double& point) const {
    const AnimatorState& s = State(current_);
    const double length = static_cast<double>(s.playLength());
    const double n0 = time_ / length;
    const double n1 = end / length;
    const bool perLoop = s.effectiveWrap() == ClipWrap::loop;
    int found = -1;
    double best = 0.0;
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        const Transition& t = transitions_[i];
        if (!t.exitTime || !Applies(t) || !ConditionsHold(t)) continue;
        const double exit = static_cast<double>(*t.exitTime);
        double p = exit;
        if (perLoop && exit < 1.0) {
            // Gives the first pass strictly after n0. For an exit of 0.25, n0 = 2.1 gives 2.25 and
            // n0 = 2.3 gives 3.25; standing exactly on 0.25 gives 1.25.
            p = std::floor(n0 - exit) + 1.0 + exit;
        } else if (n0 >= exit) {
            continue;
        }
        // The strict comparison leaves a tie with the transition listed first.
        if (p <= n1 && (found < 0 || p < best)) {
            found = static_cast<int>(i);
            best = p;
        }
    }
    point = best * length;
    return found;
}

void StateMachine::Take(const Transition& t) {
    for (const Condition& c : t.conditions) {
        // Only a trigger that was required to be set is consumed; one tested with isFalse stays as
        // it is.
        if (c.parameter >= 0 && controller_->parameters()[Slot(c.parameter)].type == ParameterType::trigger &&
            c.mode == ConditionMode::isTrue) {
            values_[Slot(c.parameter)].flag = false;
        }
    }
    current_ = t.to;
    time_ = 0.0;
    startIncluded_ = true;
}

void StateMachine::FireEvents(double from, double to, const EventSink& fire) const {
    const AnimatorState& s = State(current_);
    if (to <= from || !s.clip || s.clip->events().empty()) return;
    const double length = static_cast<double>(s.playLength());
    // The window excludes its start, so an event on the border of two frames fires once. The start
    // counts only just after entering a state or calling Play.
    auto due = [&](double p) { return (p > from || (startIncluded_ && p == from)) && p <= to; };
    const std::vector<AnimationEvent>& events = s.clip->events();
    if (s.effectiveWrap() != ClipWrap::loop) {
        for (const AnimationEvent& e : events) {
            if (due(std::clamp(static_cast<double>(e.time), 0.0, length))) fire(e);
        }
        return;
    }
    // Loop by loop, so the events of a frame that wraps several times fire once per pass.
    const double firstLoop = std::max(0.0, std::floor(from / length) - 1.0);
    const double lastLoop = std::floor(to / length);
    // Begins one loop early because an event at the clip's end falls on the next loop's start.
    // With length 2 and a window from 3 to 5, loops 0 to 2 are tried, and an event at 0.5 fires
    // only at 4.5.
    for (double k = firstLoop; k <= lastLoop; k += 1.0) {
        for (const AnimationEvent& e : events) {
            if (due(k * length + std::clamp(static_cast<double>(e.time), 0.0, length))) fire(e);
        }
    }
}

bool StateMachine::Advance(double delta, const EventSink& fire) {
    if (current_ < 0) return true;
    // The held frame also skips transitions, so nothing can leave the state before it has been
    // shown.
    if (holdOneFrame_) {
        holdOneFrame_ = false;
        return true;
    }
    int taken = 0;
    // Repeats because the state just entered may itself have a transition that is ready. Its count
    // is shared with the exit crossings below, so both kinds together stay within the limit.
    auto takeReady = [&] {
        for (;;) {
            const Transition* ready = nullptr;
            for (const Transition& t : transitions_) {
                if (Applies(t) && ConditionsHold(t) && (!t.exitTime || ExitTimeReached(t))) {
                    ready = &t;
                    break;
                }
            }
            if (ready == nullptr) return true;
            if (++taken > maxTransitionsPerFrame) return false;
            Take(*ready);
        }
    };
    if (!takeReady()) return false;

    double remaining = std::max(delta, 0.0);
    for (;;) {
        const double rate = static_cast<double>(std::max(State(current_).speed, 0.0f));
        const double end = time_ + remaining * rate;
        double point = 0.0;
        // Searching only when time moves also ensures that rate is above zero in the division
        // below.
        const int crossing = end > time_ ? NextExitCrossing(end, point) : -1;
        if (crossing < 0) {
            FireEvents(time_, end, fire);
            // A step of no length fires nothing, so events at the start stay due for the next
            // frame.
            if (end > time_) startIncluded_ = false;
            time_ = end;
            return true;
        }
        FireEvents(time_, point, fire);
        // Converts clip time back to frame time. At speed 2, reaching a point 1 second ahead costs
        // 0.5, so 0.1 of a 0.6 second frame is left for the next state at its own speed.
        remaining = std::max(0.0, remaining - (point - time_) / rate);
        time_ = point;
        if (++taken > maxTransitionsPerFrame) return false;
        Take(transitions_[static_cast<std::size_t>(crossing)]);
        if (!takeReady()) return false;
    }
}

}  // namespace engine
