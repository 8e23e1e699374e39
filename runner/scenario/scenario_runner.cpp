/*
 * Carries out a parsed script against a headless app, one command after another. Execute builds
 * the scene when the command needs it, then dispatches on the command's type to the matching Run
 * overload, which returns an empty string or the reason that ends the run with code 2. A false
 * 'expect' does not stop the script; it is remembered and turns the final code into 1. References
 * are resolved afresh whenever a command uses them, so they follow the scene as frames change it.
 * 'settings' and 'tracker manual' have to come before the first frame.
 */
#include "runner/scenario/scenario_runner.h"

#include <ostream>

#include "engine/ar/demo_camera_control.h"
#include "engine/ar/simulated_tracker.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_desc.h"
#include "engine/input/gesture_system.h"
#include "engine/platform/settings_service.h"
#include "runner/headless/headless_app.h"
#include "runner/scenario/json.h"
#include "runner/scenario/lexical.h"
#include "runner/scenario/output.h"
#include "runner/scenario/scene_value.h"

namespace runner {

namespace {

std::string Seconds(double seconds) {
    std::string text;
    AppendJsonNumber(text, seconds);
    return text + " s";
}

// 'settings' and 'tracker manual' prepare the start, so they run without building the scene.
// Execute calls BuildScene before each of the other commands, not just the first, and so relies on
// it keeping a scene that is already built.
bool StartsScene(const Command& command) {
    if (std::holds_alternative<SettingsCommand>(command.body)) return false;
    const auto* tracker = std::get_if<TrackerCommand>(&command.body);
    return tracker == nullptr || tracker->action != TrackerAction::manual;
}

}  // namespace

// The resolver and the UI driver take app.scene() here, before a command has asked for the scene
// to be built, so the app has to keep this one Scene object for the whole run. The app must also
// outlive the runner, since the frame callback captures it by reference.
ScenarioRunner::ScenarioRunner(HeadlessApp& app, SceneBuilder builder, std::ostream& out)
    : app_(app), builder_(std::move(builder)), out_(out), resolver_(app.scene()),
      ui_(app.scene(), [&app] { app.RunFrame(); }) {}

RunOutcome ScenarioRunner::Run(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        std::string error = Execute(command);
        if (!error.empty()) return RunOutcome{2, command.line, std::move(error)};
    }
    return RunOutcome{expectFailed_ ? 1 : 0, 0, {}};
}

std::string ScenarioRunner::Execute(const Command& command) {
    line_ = command.line;
    if (StartsScene(command)) app_.BuildScene(builder_);
    return std::visit([this](const auto& body) { return Run(body); }, command.body);
}

void ScenarioRunner::RunFor(double seconds) {
    double elapsed = 0.0;
    // The slack absorbs rounding in the sum: ten double steps of 0.1 add up to just under 1.0, and
    // without it a request for 1 second would run an eleventh frame. A duration that is no
    // multiple of the frame time is rounded up, so 0.25 at 0.1 per frame runs 3 frames.
    while (elapsed + kFrameTimeSlack < seconds) {
        app_.RunFrame();
        elapsed += app_.steppedFrameTime();
    }
}

void ScenarioRunner::Print(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
}

Result<Value> ScenarioRunner::Evaluate(const Operand& operand) const {
    if (const auto* constant = std::get_if<Value>(&operand)) return *constant;
    Result<Node> node = resolver_.Resolve(std::get<Ref>(operand));
    if (!node.ok()) return Error{node.error()};
    Result<Value> value = ScriptValueOf(node.value());
    if (!value.ok()) return Error{Quote(std::get<Ref>(operand).text) + ": " + value.error()};
    return value;
}

// An error means the condition could not be decided, while a false value means it was decided and
// does not hold; 'until' treats both as not yet, but 'expect' does not. actual is set as soon as
// the subject is read, so it is filled even if the comparison fails later, and untouched if the
// subject cannot be read.
Result<bool> ScenarioRunner::Check(const Condition& condition, Value& actual) const {
    Result<Value> subject = Evaluate(Operand(condition.subject));
    if (!subject.ok()) return Error{subject.error()};
    actual = subject.value();
    Result<Value> expected = Evaluate(condition.expected);
    if (!expected.ok()) return Error{expected.error()};
    Result<bool> holds = Compare(actual, condition.op, expected.value());
    if (!holds.ok()) return Error{Quote(condition.text) + ": " + holds.error()};
    return holds;
}

std::string ScenarioRunner::Run(const SettingsCommand& c) {
    if (app_.framesRun() > 0) return "'settings' works only before the first frame";
    // Checked before the narrowing cast: 2147483648 is refused here, where the cast would turn it
    // into a different number.
    if (c.value < INT32_MIN || c.value > INT32_MAX) {
        return "settings value " + std::to_string(c.value) + " does not fit the store's 32-bit integers";
    }
    app_.scene().Service<engine::SettingsService>().store().SetInt(c.key, static_cast<std::int32_t>(c.value));
    return {};
}

std::string ScenarioRunner::Run(const TrackerCommand& c) {
    std::string problem;
    engine::SimulatedTracker* tracker = SimulatedTrackerFor("tracker", problem);
    if (tracker == nullptr) return problem;
    if (c.action == TrackerAction::manual) {
        if (app_.framesRun() > 0) return "'tracker manual' works only before the first frame";
        app_.SetManualTrackerStart(true);
        return {};
    }
    tracker->ReportStarted();
    return {};
}

std::string ScenarioRunner::Run(const DtCommand& c) {
    app_.SetFrameTime(c.seconds);
    return {};
}

std::string ScenarioRunner::Run(const FramesCommand& c) {
    for (std::int64_t i = 0; i < c.count; ++i) app_.RunFrame();
    return {};
}

std::string ScenarioRunner::Run(const SecondsCommand& c) {
    RunFor(c.seconds);
    return {};
}

std::string ScenarioRunner::Run(const UntilCommand& c) {
    double elapsed = 0.0;
    // The check comes before the deadline test and the frame, so a condition that already holds
    // costs no frames, and the state after the last frame is still looked at. With a limit of 0.2
    // and frames of 0.1 it checks at 0, 0.1 and 0.2, then gives up after 2 frames.
    for (;;) {
        Value actual;
        Result<bool> holds = Check(c.condition, actual);
        if (holds.ok() && holds.value()) return {};
        // A reference may name nothing yet (the page is not built); only the deadline decides.
        if (elapsed + kFrameTimeSlack >= c.within) {
            const std::string why = holds.ok() ? Quote(c.condition.subject.text) + " is " + ToJson(actual) : holds.error();
            return Quote(c.condition.text) + " did not hold within " + Seconds(c.within) + ": " + why;
        }
        app_.RunFrame();
        elapsed += app_.steppedFrameTime();
    }
}

std::string ScenarioRunner::Run(const PointerCommand& c) {
    Result<Node> control = resolver_.Resolve(c.control);
    if (!control.ok()) return control.error();
    switch (c.action) {
    case PointerAction::click: return ui_.Click(control.value(), c.control.text);
    case PointerAction::down: return ui_.Down(control.value(), c.control.text);
    case PointerAction::up: break;
    }
    return ui_.Up(control.value(), c.control.text);
}

std::string ScenarioRunner::Run(const DragCommand& c) {
    Result<Node> slider = resolver_.Resolve(c.slider);
    if (!slider.ok()) return slider.error();
    Result<Value> value = Evaluate(c.value);
    if (!value.ok()) return value.error();
    // The operand can be a reference, so its type is known only now. The next line dereferences
    // number(), which needs this check first.
    if (!value.value().isNumber()) return "'drag' needs a number for the slider, got " + value.value().KindName();
    return ui_.Drag(slider.value(), c.slider.text, static_cast<float>(*value.value().number()));
}

std::string ScenarioRunner::Run(const TargetCommand& c) {
    // A name the scene has no trackable for is logged by the tracker: a camera cannot see a
    // target whose dataset is not loaded, and the app must cope with that.
    std::string problem;
    engine::SimulatedTracker* tracker = SimulatedTrackerFor("target", problem);
    if (tracker == nullptr) return problem;
    tracker->SetStatus(c.name, c.status);
    return {};
}

// Returns null and fills problem when the run has no simulated tracker; otherwise problem is left
// alone. Callers return problem as their own error.
engine::SimulatedTracker* ScenarioRunner::SimulatedTrackerFor(std::string_view command, std::string& problem) {
    engine::SimulatedTracker* tracker = app_.simulatedTracker();
    if (tracker == nullptr) {
        problem = Quote(command) + " speaks for the simulated tracker, but this run tracks the camera of --camera; "
                  "show the camera a page instead ('camera show N' with --camera demo)";
    }
    return tracker;
}

std::string ScenarioRunner::Run(const CameraCommand& c) {
    engine::DemoCameraControl* demo = app_.demoCamera();
    if (demo == nullptr) return "'camera show' needs the demo camera: run with --camera demo";
    demo->ShowPage(c.page);
    return {};
}

std::string ScenarioRunner::Run(const GestureCommand& c) {
    // Every enabled gesture of the kind hears it; with none enabled the event goes nowhere,
    // as a touch on a switched-off touch area would.
    auto& gestures = app_.scene().Service<engine::GestureSystem>();
    switch (c.kind) {
    case GestureKind::tap: gestures.InjectTap(); break;
    case GestureKind::drag: gestures.InjectDrag(c.delta); break;
    case GestureKind::pinch: gestures.InjectPinch(c.factor); break;
    }
    // The event is injected first and one frame then runs, so the scene can react before the next
    // command. A gesture therefore also uses up a frame of the run.
    app_.RunFrame();
    return {};
}

std::string ScenarioRunner::Run(const KeyCommand& c) {
    app_.scene().Service<engine::KeyboardNavigation>().Feed(c.key);
    app_.RunFrame();
    return {};
}

std::string ScenarioRunner::Run(const CallCommand& c) {
    Result<Operation> operation = resolver_.ResolveOperation(c.operation);
    if (!operation.ok()) return operation.error();
    const Operation& op = operation.value();
    if (op.behaviour != nullptr) {
        // A fault in the call is the scene's: logged with the behaviour's name, and the run goes on.
        app_.scene().Guard(*op.behaviour, op.op->name.c_str(), [&op] { op.op->call(op.owner, engine::Value()); });
        return {};
    }
    // Without a behaviour there is no guard to run under, so an exception becomes this command's
    // error and ends the run.
    try {
        op.op->call(op.owner, engine::Value());
    } catch (const std::exception& e) {
        return Quote(c.operation.text) + ": the call failed (" + e.what() + ")";
    }
    return {};
}

std::string ScenarioRunner::Run(const SetCommand& c) {
    Result<Node> target = resolver_.Resolve(c.field);
    if (!target.ok()) return target.error();
    const Node& node = target.value();
    if (!node.write) return Quote(c.field.text) + " cannot be set: it is read-only";
    Result<engine::Value> value = engine::Value();
    if (const auto* constant = std::get_if<Value>(&c.value)) {
        // Only a constant is converted with the field's type in hand; a value read through a
        // reference is converted from its own node.
        value = EngineValueOf(*constant, node.writeType);
    } else {
        const Ref& source = std::get<Ref>(c.value);
        Result<Node> from = resolver_.Resolve(source);
        if (!from.ok()) return from.error();
        value = EngineValueOf(from.value());
        // A conversion failure here is about the source, so it returns at once under that name;
        // the shared check below names the field instead.
        if (!value.ok()) return Quote(source.text) + ": " + value.error();
    }
    if (!value.ok()) return Quote(c.field.text) + ": " + value.error();
    std::string error;
    // A write can fail by returning a reason or by throwing, and both are reported through the
    // same message.
    try {
        error = node.write(value.value());
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) return Quote(c.field.text) + " cannot be set: " + error;
    return {};
}

std::string ScenarioRunner::Run(const GetCommand& c) {
    Result<Value> value = Evaluate(Operand(c.ref));
    if (!value.ok()) return value.error();
    Print(GetLine(line_, c.ref.text, value.value()));
    return {};
}

std::string ScenarioRunner::Run(const ExpectCommand& c) {
    Value actual;
    Result<bool> holds = Check(c.condition, actual);
    // A condition that cannot be evaluated ends the run, while one that is merely false is printed
    // and the script goes on.
    if (!holds.ok()) return holds.error();
    if (!holds.value()) {
        expectFailed_ = true;
        Print(ExpectFailureLine(line_, c.condition.text, actual));
    }
    return {};
}

std::string ScenarioRunner::Run(const LogCommand&) {
    const std::vector<std::string>& lines = app_.scene().log().lines();
    // The cursor lasts between commands, so a line is printed once: with 3 lines at the first
    // 'log' and 5 at the second, the second prints 2. This holds as long as the log grows only at
    // its end.
    for (; logCursor_ < lines.size(); ++logCursor_) Print(LogLine(lines[logCursor_]));
    return {};
}

std::string ScenarioRunner::Run(const ScreenshotCommand& c) {
    const std::string problem = app_.WriteScreenshot(c.file);
    return problem.empty() ? std::string{} : "cannot write screenshot " + Quote(c.file) + ": " + problem;
}

}  // namespace runner
