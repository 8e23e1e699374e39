/*
 * Plays a shared controller through a state machine of the animator's own and shows the current
 * state on the object. Evaluate is the path of a frame: it takes up a controller or Play held back
 * earlier, advances the machine, which calls FireEvent on the way, and then ShowCurrentClip writes
 * the curves. While it runs, evaluating_ makes SetController and Play store their request and
 * leave the machine alone. Problems from these steps and from the parameter calls go through
 * Report.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <utility>

#include "engine/anim/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::flag: return "flag";
        case ParameterType::trigger: return "trigger";
        case ParameterType::floating: return "float";
        case ParameterType::integer: return "integer";
    }
    return "parameter";
}

// Gives the call as the user wrote it, such as SetTrigger("Leave"), to open a problem text.
std::string Call(const char* operation, std::string_view name) {
    return std::string(operation) + "(\"" + std::string(name) + "\")";
}

// Clears the evaluation mark however the evaluation ends.
struct EvaluationScope {
    bool& flag;
    explicit EvaluationScope(bool& f) : flag(f) { flag = true; }
    ~EvaluationScope() { flag = false; }
    EvaluationScope(const EvaluationScope&) = delete;
    EvaluationScope& operator=(const EvaluationScope&) = delete;
};

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
    Bind();
}

Animator::Animator(const Animator& other)
    : BehaviourOf<Animator>(other), speed(other.speed), controller_(other.controller_) {
    Bind();
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("speed", &Animator::speed);
    t.ReadOnly("state", &Animator::stateName_);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Bind would destroy the machine while its Advance is still running further up the stack, so
    // the swap waits.
    if (evaluating_) {
        pendingController_ = std::move(controller);
        return;
    }
    controller_ = std::move(controller);
    Bind();
}

// Rebuilds what depends on controller_. With a null controller machine_ stays null, which the
// parameter calls, Play and Evaluate test before using it.
void Animator::Bind() {
    machine_.reset();
    // The bound clip points into clips that the old controller may have been the last to hold.
    bound_ = BoundClip();
    stateName_.clear();
    pendingPlay_.reset();
    if (!controller_) return;
    std::vector<std::string> problems;
    machine_ = std::make_unique<StateMachine>(controller_, problems);
    for (std::string& p : problems) p = "controller '" + controller_->name() + "': " + p;
    Report(problems);
    if (const AnimatorState* s = machine_->current()) stateName_ = s->name;
}

// A caller that accepts a single type passes it twice; GetBool passes flag and trigger. The index
// counts into the controller's parameters and is handed to the machine unchanged, so controller_
// and machine_ must be replaced together, as Bind does.
int Animator::FindParameter(std::string_view name, ParameterType type, ParameterType alsoType,
                            const char* operation) const {
    if (!machine_) {
        Report(Call(operation, name) + ": no controller; ignored");
        return -1;
    }
    const int i = controller_->FindParameter(name);
    if (i < 0) {
        Report(Call(operation, name) + ": controller '" + controller_->name() + "' has no such parameter; ignored");
        return -1;
    }
    const ParameterType actual = controller_->parameters()[static_cast<std::size_t>(i)].type;
    if (actual != type && actual != alsoType) {
        Report(Call(operation, name) + ": the parameter is a " + TypeName(actual) + "; ignored");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = FindParameter(name, ParameterType::flag, ParameterType::flag, "SetBool");
    if (i >= 0) machine_->SetFlag(i, value);
}

bool Animator::GetBool(std::string_view name) const {
    const int i = FindParameter(name, ParameterType::flag, ParameterType::trigger, "GetBool");
    // A failed lookup reads as false without touching the machine; GetFloat and GetInteger give 0
    // in the same way.
    return i >= 0 && machine_->flag(i);
}

void Animator::SetTrigger(std::string_view name) {
    const int i = FindParameter(name, ParameterType::trigger, ParameterType::trigger, "SetTrigger");
    if (i >= 0) machine_->SetFlag(i, true);
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = FindParameter(name, ParameterType::trigger, ParameterType::trigger, "ResetTrigger");
    if (i >= 0) machine_->SetFlag(i, false);
}

void Animator::SetFloat(std::string_view name, float value) {
    // Types must match exactly: an integer parameter is refused here, not converted.
    const int i = FindParameter(name, ParameterType::floating, ParameterType::floating, "SetFloat");
    if (i >= 0) machine_->SetNumber(i, value);
}

float Animator::GetFloat(std::string_view name) const {
    const int i = FindParameter(name, ParameterType::floating, ParameterType::floating, "GetFloat");
    return i >= 0 ? machine_->number(i) : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int i = FindParameter(name, ParameterType::integer, ParameterType::integer, "SetInteger");
    if (i >= 0) machine_->SetInteger(i, value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = FindParameter(name, ParameterType::integer, ParameterType::integer, "GetInteger");
    return i >= 0 ? machine_->integer(i) : 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!machine_) {
        Report(Call("Play", stateName) + ": no controller; ignored");
        return;
    }
    const int state = controller_->FindState(stateName);
    if (state < 0) {
        Report(Call("Play", stateName) + ": controller '" + controller_->name() + "' has no such state; ignored");
        return;
    }
    if (evaluating_) {
        // The name is already resolved, so a wrong one is reported at the call and only the jump
        // waits. A second Play in the same evaluation replaces the first.
        pendingPlay_ = PendingPlay{state, normalizedTime};
        return;
    }
    machine_->Play(state, normalizedTime);
    // Lets CurrentStateName answer correctly before the next evaluation.
    stateName_ = machine_->current()->name;
}

float Animator::normalizedTime() const { return machine_ ? static_cast<float>(machine_->normalizedTime()) : 0.0f; }

void Animator::Awake() {
    awoken_ = true;
    // These texts are already in reported_, so the same problem is not logged again later. The
    // object's name is added only now, when they are written.
    for (const std::string& p : unlogged_) scene().log().Write("anim: Animator on '" + object().name() + "': " + p);
    unlogged_.clear();
}

void Animator::OnEnable() { scene().Service<AnimationSystem>().Add(*this); }

void Animator::OnDisable() {
    // Without the service there is no list to leave, so it is looked up and not demanded.
    if (AnimationSystem* system = scene().FindService<AnimationSystem>()) system->Remove(*this);
}

void Animator::Evaluate(float deltaTime) {
    EvaluationScope scope(evaluating_);
    // The controller comes before the held Play: that Play stores a state index of the old
    // controller, and Bind discards it. The optional itself marks a request, so a held null
    // controller still counts as one.
    if (pendingController_) {
        controller_ = std::move(*pendingController_);
        pendingController_.reset();
        Bind();
    }
    if (!machine_) return;
    if (pendingPlay_) {
        machine_->Play(pendingPlay_->state, pendingPlay_->normalizedTime);
        pendingPlay_.reset();
    }
    // A negative speed counts as 0; speed 0.5 on a frame of 0.02 s passes 0.01 s. The steps below
    // run at 0 too, so a Play on a frozen animator still becomes visible.
    const double delta = static_cast<double>(deltaTime) * static_cast<double>(std::max(speed, 0.0f));
    const bool settled = machine_->Advance(delta, [this](const AnimationEvent& e) { FireEvent(e); });
    const AnimatorState* state = machine_->current();
    if (state == nullptr) return;
    // Read after Advance, which may have passed through several states in one frame.
    stateName_ = state->name;
    if (!settled) Report("transitions kept firing within one frame; stopped in state '" + state->name + "'");
    ShowCurrentClip();
}

// Needs a current state; Evaluate returns before this call when there is none.
void Animator::ShowCurrentClip() {
    const AnimatorState& state = *machine_->current();
    if (!state.clip) {
        bound_ = BoundClip();
        return;
    }
    // Binding searches the object tree, so it is done only when the clip changes; two states
    // sharing a clip keep the binding. Objects added under a bound path are therefore not picked
    // up until the next binding.
    if (bound_.clip() != state.clip.get()) {
        const AnimationSystem* system = scene().FindService<AnimationSystem>();
        std::vector<std::string> problems;
        // With no system the colour access is null, and the clip's colour curves are reported as
        // problems.
        bound_ = BoundClip(*state.clip, object(), system != nullptr ? system->materialColourAccess() : nullptr,
                           problems);
        Report(problems);
    }
    bound_.Apply(machine_->sampleTime());
}

void Animator::FireEvent(const AnimationEvent& event) {
    // Called only where a problem is reported, so an ordinary event builds no text.
    auto what = [&] {
        return "animation event '" + event.operation + "' at " + Value(event.time).ToString() + " s of clip '" +
               machine_->current()->clip->name() + "'";
    };
    // Handles, not pointers: the operation may add or destroy behaviours of the object. The
    // list borrows the kept buffer, so events allocate nothing once it has grown.
    std::vector<Ref<Behaviour>> targets = std::move(eventTargets_);
    targets.clear();
    for (const auto& b : object().behaviours()) targets.push_back(b->handle());
    bool found = false;
    for (const Ref<Behaviour>& ref : targets) {
        Behaviour* b = ref.Get();
        // An operation called earlier in this loop may have destroyed this behaviour.
        if (b == nullptr) continue;
        const OpDesc* op = b->Type().FindOp(event.operation);
        if (op == nullptr) continue;
        // Set before the argument check, so an operation skipped for its missing argument is not
        // also reported as not found.
        found = true;
        if (op->argType != nullptr && event.argument.IsNone()) {
            Report(what() + ": " + b->Type().name + "." + event.operation + " takes a " + op->argType->name +
                   " and the event gives none; not called");
            continue;
        }
        scene().Guard(*b, "animation event", [&] { op->call(RegistryAddress(*b), event.argument); });
    }
    if (!found) Report(what() + ": no behaviour on the object has this operation; event ignored");
    // Hands the buffer back with its capacity for the next event.
    eventTargets_ = std::move(targets);
}

void Animator::Report(std::string problem) const {
    // Compared by whole text: one unknown name used in both SetBool and GetBool gives two reports,
    // as the text starts with the operation.
    if (reported_.contains(problem)) return;
    reported_.insert(problem);
    if (awoken_) {
        object().scene().log().Write("anim: Animator on '" + object().name() + "': " + problem);
    } else {
        unlogged_.push_back(std::move(problem));
    }
}

void Animator::Report(std::vector<std::string>& problems) const {
    // Moves the texts out, so the caller's vector holds nothing useful afterwards.
    for (std::string& p : problems) Report(std::move(p));
}

}  // namespace engine
