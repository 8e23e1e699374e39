#pragma once
// The parsed commands of a scenario script, one record per command kind. An evaluator
// walks a script's commands in order and visits each one's body:
//
//   for (const Command& command : commands) std::visit(runner, command.body);

#include <cstdint>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "runner/scenario/compare.h"
#include "runner/scenario/literal.h"
#include "runner/scenario/ref.h"
#include "engine/ui/keyboard_navigation.h"

namespace runner {

// How long `until` waits, in seconds of frame time, without `within`.
inline constexpr double kDefaultUntilWithin = 30.0;

// `settings KEY VALUE`: before the first frame, store an integer.
struct SettingsCommand {
    std::string key;
    std::int64_t value = 0;
    friend bool operator==(const SettingsCommand&, const SettingsCommand&) = default;
};

enum class TrackerAction { manual, start };

// `tracker manual` (before the first frame) or `tracker start`.
struct TrackerCommand {
    TrackerAction action = TrackerAction::start;
    friend bool operator==(const TrackerCommand&, const TrackerCommand&) = default;
};

// `dt S`: the frame time from now on (S > 0).
struct DtCommand {
    double seconds = 0.0;
    friend bool operator==(const DtCommand&, const DtCommand&) = default;
};

// `frames N`: run N frames (N >= 0).
struct FramesCommand {
    std::int64_t count = 0;
    friend bool operator==(const FramesCommand&, const FramesCommand&) = default;
};

// `seconds S`: run frames until their frame times add up to at least S (S >= 0).
struct SecondsCommand {
    double seconds = 0.0;
    friend bool operator==(const SecondsCommand&, const SecondsCommand&) = default;
};

// `REF OP VALUE`, the condition of `until` and `expect`.
struct Condition {
    Ref subject;
    CompareOp op = CompareOp::equal;
    Operand expected;
    std::string text;  // "REF OP VALUE" as written, for the `expect` output line
    friend bool operator==(const Condition&, const Condition&) = default;
};

// `until REF OP VALUE [within S]`: run frames until the condition holds, at most S seconds.
struct UntilCommand {
    Condition condition;
    double within = kDefaultUntilWithin;
    friend bool operator==(const UntilCommand&, const UntilCommand&) = default;
};

enum class PointerAction { click, down, up };

// `click REF`, `down REF`, `up REF` on the UI control REF.
struct PointerCommand {
    PointerAction action = PointerAction::click;
    Ref control;
    friend bool operator==(const PointerCommand&, const PointerCommand&) = default;
};

// `drag REF VALUE`: move the slider REF's handle to VALUE over three frames.
struct DragCommand {
    Ref slider;
    Operand value;
    friend bool operator==(const DragCommand&, const DragCommand&) = default;
};

// `target NAME STATUS`: the tracker reports STATUS for the target NAME.
struct TargetCommand {
    std::string name;
    int status = 0;
    friend bool operator==(const TargetCommand&, const TargetCommand&) = default;
};

// `camera show N` / `camera show none`: the demo camera brings page N (1 to 3) into view, or
// takes the page away (page 0).
struct CameraCommand {
    int page = 0;
    friend bool operator==(const CameraCommand&, const CameraCommand&) = default;
};

enum class GestureKind { tap, drag, pinch };

// `gesture tap`, `gesture drag DX DY`, `gesture pinch F` on the off-target touch area.
struct GestureCommand {
    GestureKind kind = GestureKind::tap;
    glm::vec2 delta{0.0f};  // drag only
    float factor = 1.0f;    // pinch only, > 0
    friend bool operator==(const GestureCommand&, const GestureCommand&) = default;
};

// `key NAME`: a key of the keyboard's navigation (Tab, Shift+Tab, Enter, Space, Escape,
// and Up, Down, Left, Right, Home, End on a focused slider).
struct KeyCommand {
    engine::NavigationKey key = engine::NavigationKey::next;
    friend bool operator==(const KeyCommand&, const KeyCommand&) = default;
};

// `call REF`: REF ends in a member step naming the operation.
struct CallCommand {
    Ref operation;
    friend bool operator==(const CallCommand&, const CallCommand&) = default;
};

// `set REF VALUE`: REF ends in a member step naming the field.
struct SetCommand {
    Ref field;
    Operand value;
    friend bool operator==(const SetCommand&, const SetCommand&) = default;
};

// `get REF`: print the value.
struct GetCommand {
    Ref ref;
    friend bool operator==(const GetCommand&, const GetCommand&) = default;
};

// `expect REF OP VALUE`: check, print a failure and go on.
struct ExpectCommand {
    Condition condition;
    friend bool operator==(const ExpectCommand&, const ExpectCommand&) = default;
};

// `log`: print the debug log lines written since the last `log`.
struct LogCommand {
    friend bool operator==(const LogCommand&, const LogCommand&) = default;
};

// `screenshot FILE`: write the current frame as PNG.
struct ScreenshotCommand {
    std::string file;
    friend bool operator==(const ScreenshotCommand&, const ScreenshotCommand&) = default;
};

using CommandBody = std::variant<SettingsCommand, TrackerCommand, DtCommand, FramesCommand, SecondsCommand,
                                 UntilCommand, PointerCommand, DragCommand, TargetCommand, GestureCommand,
                                 KeyCommand, CallCommand, SetCommand, GetCommand, ExpectCommand, LogCommand,
                                 ScreenshotCommand, CameraCommand>;

struct Command {
    int line = 0;      // from 1
    std::string text;  // the command as written, without its comment
    CommandBody body;
    friend bool operator==(const Command&, const Command&) = default;
};

}  // namespace runner
