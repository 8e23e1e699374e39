/*
 * Turns script text into commands, at most one per line. ParseScript cuts the source into lines,
 * ParseLine takes the first word as the command's name, and ParseArguments picks the function that
 * reads the rest through an ArgumentReader sharing the same scanner. Arguments must be read in the
 * order they are written, and a parse function ends with Finish, because that is where a
 * remembered error or a leftover word becomes a failure. The first bad line ends the parse, and no
 * partial list of commands is returned.
 */
#include "runner/scenario/parser.h"

#include <limits>
#include <string>

#include "runner/headless/frame_time_limits.h"
#include "runner/scenario/lexical.h"
#include "runner/scenario/line_scanner.h"
#include "runner/scenario/output.h"

namespace runner {

namespace {

constexpr std::string_view kOperatorNeed = "an operator (== != < <= > >= ~=)";

// Reads the arguments of one command. After the first bad argument every further read is
// skipped and returns a default, so a command's parse function reads straight through and
// Finish() reports the first error.
class ArgumentReader {
public:
    // `last_` starts as the command word itself, so end() is right for a command without
    // arguments, such as `log`.
    ArgumentReader(LineScanner& scanner, Word command) : scanner_(scanner), command_(command.text), last_(command) {}

    // Where the last word read ends: the command's text without its comment.
    std::size_t end() const { return last_.start + last_.text.size(); }

    // A missing word is an error here. After an earlier failure the word is missing too, but the
    // Need call then changes nothing, because Fail keeps the first reason.
    std::optional<Word> ReadWord(std::string_view what, bool refPosition = false) {
        std::optional<Word> word = ReadOptionalWord(refPosition);
        if (!word) Need(what);
        return word;
    }

    // The next word, if there is one before the end of the line or a comment.
    std::optional<Word> ReadOptionalWord(bool refPosition = false) {
        if (failed()) return std::nullopt;
        Result<std::optional<Word>> word = scanner_.Next(refPosition);
        if (!word.ok()) {
            Fail(word.error());
            return std::nullopt;
        }
        // Moves only when a word was found, so blanks and a comment at the end of the line never
        // count towards end().
        if (word.value()) last_ = *word.value();
        return word.value();
    }

    // A bare word, or a double-quoted string for names with blanks.
    std::string ReadName(std::string_view what) {
        const std::optional<Word> word = ReadWord(what);
        if (!word) return {};
        if (word->text.front() != '"') return std::string(word->text);
        std::size_t pos = 0;
        Result<std::string> quoted = ScanQuoted(word->text, pos);
        if (!quoted.ok()) {
            Fail(quoted.error());
        } else if (pos != word->text.size() || quoted.value().empty()) {
            // The quoted string must fill the whole word and hold something: `"a"b` and `""` are
            // both refused. The text may still be returned below, but the error is set and Finish
            // will drop the command.
            Need(what, word->text);
        }
        return quoted.ok() ? quoted.value() : std::string();
    }

    // Tells the scanner that a reference is expected, which ReadOperand does not. On failure the
    // returned Ref is only a placeholder.
    Ref ReadRef(std::string_view what = "a reference") {
        const std::optional<Word> word = ReadWord(what, true);
        if (!word) return {};
        Result<Ref> ref = ParseRef(word->text);
        if (!ref.ok()) {
            Fail(ref.error());
            return {};
        }
        return std::move(ref.value());
    }

    Operand ReadOperand() {
        const std::optional<Word> word = ReadWord("a value");
        if (!word) return {};
        Result<Operand> operand = ParseOperand(word->text);
        if (!operand.ok()) {
            Fail(operand.error());
            return {};
        }
        return std::move(operand.value());
    }

    std::int64_t ReadInteger(std::string_view what, std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                             std::int64_t max = std::numeric_limits<std::int64_t>::max()) {
        const std::optional<Word> word = ReadWord(what);
        if (!word) return 0;
        Result<Value> number = ParseNumber(word->text);
        // Only a true integer passes: `2.` parses as a double, so it is refused although its value
        // is whole. The pointer is null for a failed parse too, which lets one test cover every
        // bad case.
        const auto* integer = number.ok() ? std::get_if<std::int64_t>(&number.value().data()) : nullptr;
        if (integer == nullptr || *integer < min || *integer > max) {
            Need(what, word->text);
            return 0;
        }
        return *integer;
    }

    // A number of at least `min` (or above it when `strict`) and at most `max`.
    double ReadNumber(std::string_view what, double min = -std::numeric_limits<double>::infinity(),
                      bool strict = false, double max = std::numeric_limits<double>::infinity()) {
        const std::optional<Word> word = ReadWord(what);
        if (!word) return 0.0;
        Result<Value> number = ParseNumber(word->text);
        // Dereferenced without a check because a successful ParseNumber yields a number, integer
        // or double.
        const double value = number.ok() ? *number.value().number() : 0.0;
        // `strict` shuts out `min` itself: with a minimum of 0, `pinch 0` is refused while `within
        // 0` is accepted. `max` is always allowed.
        if (!number.ok() || value < min || (strict && value == min) || value > max) {
            Need(what, word->text);
            return 0.0;
        }
        return value;
    }

    // `REF OP VALUE`, with the text it was written as.
    Condition ReadCondition() {
        Condition condition;
        condition.subject = ReadRef();
        // Must be taken right after ReadRef, while `last_` is still the reference; reading the
        // operator moves it on.
        const std::size_t start = last_.start;
        if (const std::optional<Word> op = ReadWord(kOperatorNeed)) {
            const std::optional<CompareOp> parsed = ParseCompareOp(op->text);
            if (parsed) {
                condition.op = *parsed;
            } else {
                Need(kOperatorNeed, op->text);
            }
        }
        condition.expected = ReadOperand();
        // Cuts from the reference's start to the end of the last word, keeping the blanks as
        // written. In `expect a.b == 3` the reference starts at 7 and `3` at 14, so 14 + 1 - 7 = 8
        // characters are taken: `a.b == 3`. After a failure these positions may not span a whole
        // condition, so the text stays empty.
        if (!failed()) condition.text = std::string(scanner_.line().substr(start, last_.start + last_.text.size() - start));
        return condition;
    }

    // `body`, when every argument was good and nothing but a comment follows them.
    Result<CommandBody> Finish(CommandBody body) {
        // After an earlier error this reads nothing, so the leftover words are not blamed. The
        // scan itself can also fail here, which is why failed() is asked only afterwards.
        if (const std::optional<Word> extra = ReadOptionalWord()) {
            Fail("unexpected " + Quote(extra->text) + " after the arguments of " + Quote(command_));
        }
        if (failed()) return Error{error_};
        return body;
    }

    // Keeps the first reason and ignores later ones. The reason must not be empty, because an
    // empty `error_` is what means no failure.
    void Fail(std::string reason) {
        if (!failed()) error_ = std::move(reason);
    }

    // Without `got` the argument was missing; with it, it was wrong. `frames x` gives "'frames'
    // needs a frame count, got 'x'".
    void Need(std::string_view what, std::optional<std::string_view> got = std::nullopt) {
        std::string reason = Quote(command_) + " needs " + std::string(what);
        if (got) reason += ", got " + Quote(*got);
        Fail(std::move(reason));
    }

    bool failed() const { return !error_.empty(); }

private:
    LineScanner& scanner_;
    std::string command_;
    Word last_;
    std::string error_;
};

Result<CommandBody> ParseSettings(ArgumentReader& args) {
    SettingsCommand settings;
    if (const std::optional<Word> key = args.ReadWord("a key and an integer value")) {
        // No early exit is needed: a second bad character calls Fail again, which leaves the first
        // message in place.
        for (const char c : key->text) {
            if (!IsIdentifierChar(c)) {
                args.Fail("settings key " + Quote(key->text) + " may hold only letters, digits and '_'");
            }
        }
        settings.key = std::string(key->text);
    }
    settings.value = args.ReadInteger("an integer value");
    return args.Finish(std::move(settings));
}

Result<CommandBody> ParseTracker(ArgumentReader& args) {
    constexpr std::string_view kNeed = "'manual' or 'start'";
    TrackerCommand tracker;
    if (const std::optional<Word> word = args.ReadWord(kNeed)) {
        if (word->text == "manual") {
            // Only `manual` is stored; `start` is accepted and leaves the action as TrackerCommand
            // initialises it.
            tracker.action = TrackerAction::manual;
        } else if (word->text != "start") {
            args.Need(kNeed, word->text);
        }
    }
    return args.Finish(tracker);
}

Result<CommandBody> ParseUntil(ArgumentReader& args) {
    UntilCommand until;
    until.condition = args.ReadCondition();
    // The limit is optional, and without it `within` keeps its initial value. Another word gets
    // its own message here, since Finish would not mention `within`.
    if (const std::optional<Word> word = args.ReadOptionalWord()) {
        if (word->text == "within") {
            until.within = args.ReadNumber("a number of seconds after 'within'", 0.0);
        } else {
            args.Fail("unexpected " + Quote(word->text) + " after the condition of 'until' (only 'within S' may follow)");
        }
    }
    return args.Finish(std::move(until));
}

Result<CommandBody> ParsePointer(ArgumentReader& args, PointerAction action) {
    PointerCommand pointer{action, args.ReadRef()};
    return args.Finish(std::move(pointer));
}

Result<CommandBody> ParseDrag(ArgumentReader& args) {
    DragCommand drag;
    drag.slider = args.ReadRef();
    drag.value = args.ReadOperand();
    if (!args.failed()) {
        // Only a constant can be checked while parsing. A `$REF` has no value until the command
        // runs, so it passes whatever it may hold then.
        const Value* constant = std::get_if<Value>(&drag.value);
        if (constant != nullptr && !constant->isNumber()) args.Need("a slider value (a number or $REF)");
    }
    return args.Finish(std::move(drag));
}

Result<CommandBody> ParseTarget(ArgumentReader& args) {
    TargetCommand target;
    target.name = args.ReadName("a target name");
    // The limits are those of int, so the cast cannot lose anything; a larger integer is reported
    // as a bad status.
    target.status = static_cast<int>(
        args.ReadInteger("a status (an integer)", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return args.Finish(std::move(target));
}

Result<CommandBody> ParseGesture(ArgumentReader& args) {
    constexpr std::string_view kNeed = "'tap', 'drag DX DY' or 'pinch F'";
    GestureCommand gesture;
    if (const std::optional<Word> word = args.ReadWord(kNeed)) {
        if (word->text == "tap") {
            gesture.kind = GestureKind::tap;
        } else if (word->text == "drag") {
            gesture.kind = GestureKind::drag;
            // Two separate reads, DX first. Both name the pair in their message, so `drag 5` still
            // tells the user that two numbers are needed.
            gesture.delta.x = static_cast<float>(args.ReadNumber("DX and DY after 'drag'"));
            gesture.delta.y = static_cast<float>(args.ReadNumber("DX and DY after 'drag'"));
        } else if (word->text == "pinch") {
            gesture.kind = GestureKind::pinch;
            gesture.factor = static_cast<float>(args.ReadNumber("a positive scale factor after 'pinch'", 0.0, true));
        } else {
            args.Need(kNeed, word->text);
        }
    }
    return args.Finish(gesture);
}

Result<CommandBody> ParseKey(ArgumentReader& args) {
    constexpr std::string_view kNeed =
        "'Tab', 'Shift+Tab', 'Enter', 'Space', 'Escape', 'Up', 'Down', 'Left', 'Right', 'Home' or 'End'";
    KeyCommand key;
    if (const std::optional<Word> word = args.ReadWord(kNeed)) {
        if (word->text == "Tab") {
            key.key = engine::NavigationKey::next;
        } else if (word->text == "Shift+Tab") {
            key.key = engine::NavigationKey::previous;
        } else if (word->text == "Enter" || word->text == "Space") {
            // Enter and Space end up as the same key, so the command does not keep which one was
            // written, except in its text. Names must match exactly, including case.
            key.key = engine::NavigationKey::press;
        } else if (word->text == "Escape") {
            key.key = engine::NavigationKey::cancel;
        } else if (word->text == "Up") {
            key.key = engine::NavigationKey::up;
        } else if (word->text == "Down") {
            key.key = engine::NavigationKey::down;
        } else if (word->text == "Left") {
            key.key = engine::NavigationKey::left;
        } else if (word->text == "Right") {
            key.key = engine::NavigationKey::right;
        } else if (word->text == "Home") {
            key.key = engine::NavigationKey::home;
        } else if (word->text == "End") {
            key.key = engine::NavigationKey::end;
        } else {
            args.Need(kNeed, word->text);
        }
    }
    return args.Finish(key);
}

Result<CommandBody> ParseCamera(ArgumentReader& args) {
    constexpr std::string_view kNeed = "'show N' (a page from 1 to 3) or 'show none'";
    CameraCommand camera;
    const std::optional<Word> word = args.ReadWord(kNeed);
    if (word && word->text != "show") args.Need(kNeed, word->text);
    // The second word is read only after a correct `show`.
    if (word && !args.failed()) {
        if (const std::optional<Word> page = args.ReadWord(kNeed)) {
            if (page->text == "none") {
                // Page 0 stands for `none`; real pages are 1 to 3.
                camera.page = 0;
            } else if (page->text == "1" || page->text == "2" || page->text == "3") {
                // The digit's character becomes its number: '3' - '0' is 3. The test above admits
                // just these three one-character words.
                camera.page = page->text[0] - '0';
            } else {
                // Puts `show` back in front, so `camera show 4` is reported as 'show 4', in the
                // same form as the advice.
                args.Need(kNeed, "show " + std::string(page->text));
            }
        }
    }
    return args.Finish(camera);
}

Result<CommandBody> ParseCall(ArgumentReader& args) {
    CallCommand call{args.ReadRef()};
    // An operation is called by name, so a reference whose last step is not a member, such as one
    // ending in an index, is refused here rather than when the script runs.
    if (!args.failed() && call.operation.lastMember() == nullptr) {
        args.Need("a reference ending in an operation name", call.operation.text);
    }
    return args.Finish(std::move(call));
}

Result<CommandBody> ParseSet(ArgumentReader& args) {
    SetCommand set;
    set.field = args.ReadRef();
    if (!args.failed() && set.field.lastMember() == nullptr) {
        args.Need("a reference ending in a field name", set.field.text);
    }
    // Read even after the check above has failed; the read is then skipped, and Finish reports the
    // field's error.
    set.value = args.ReadOperand();
    return args.Finish(std::move(set));
}

// Each branch must consume exactly its own arguments, because Finish rejects any word left over;
// that is how `log x` fails. A new command needs a branch here.
Result<CommandBody> ParseArguments(std::string_view command, ArgumentReader& args) {
    if (command == "settings") return ParseSettings(args);
    if (command == "tracker") return ParseTracker(args);
    if (command == "dt") {
        // Both limits are inclusive, as `strict` is false.
        return args.Finish(DtCommand{args.ReadNumber(AcceptedFrameTimes(), kMinFrameTime, false, kMaxFrameTime)});
    }
    if (command == "frames") return args.Finish(FramesCommand{args.ReadInteger("a frame count", 0)});
    if (command == "seconds") return args.Finish(SecondsCommand{args.ReadNumber("a number of seconds", 0.0)});
    if (command == "until") return ParseUntil(args);
    if (command == "click") return ParsePointer(args, PointerAction::click);
    if (command == "down") return ParsePointer(args, PointerAction::down);
    if (command == "up") return ParsePointer(args, PointerAction::up);
    if (command == "drag") return ParseDrag(args);
    if (command == "target") return ParseTarget(args);
    if (command == "gesture") return ParseGesture(args);
    if (command == "key") return ParseKey(args);
    if (command == "camera") return ParseCamera(args);
    if (command == "call") return ParseCall(args);
    if (command == "set") return ParseSet(args);
    if (command == "get") return args.Finish(GetCommand{args.ReadRef()});
    if (command == "expect") return args.Finish(ExpectCommand{args.ReadCondition()});
    if (command == "log") return args.Finish(LogCommand{});
    if (command == "screenshot") return args.Finish(ScreenshotCommand{args.ReadName("a file name")});
    // Returned directly, without Finish, so the arguments of an unknown command are not looked at.
    return Error{"unknown command " + Quote(command)};
}

}  // namespace

// An empty optional is a success: the line was blank or held only a comment. Errors carry the bare
// reason; ParseScript adds the file and line number.
Result<std::optional<Command>> ParseLine(std::string_view line, int lineNumber) {
    LineScanner scanner(line);
    Result<std::optional<Word>> name = scanner.Next();
    if (!name.ok()) return Error{name.error()};
    if (!name.value()) return std::optional<Command>();
    const Word commandWord = *name.value();
    ArgumentReader args(scanner, commandWord);
    Result<CommandBody> body = ParseArguments(commandWord.text, args);
    if (!body.ok()) return Error{body.error()};
    Command command;
    command.line = lineNumber;
    // Runs from the command word to the end of the last word read, which leaves out indentation
    // and a trailing comment. For `  frames 10` the word starts at 2 and end() is 11, so 9
    // characters are kept. This must follow ParseArguments, since end() moves with each read.
    command.text = std::string(line.substr(commandWord.start, args.end() - commandWord.start));
    command.body = std::move(body.value());
    return std::optional<Command>(std::move(command));
}

Result<std::vector<Command>> ParseScript(std::string_view source, std::string_view fileName) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // A UTF-8 byte order mark is dropped first, or it would stick to the first word and make that
    // command unknown.
    if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark) source.remove_prefix(kByteOrderMark.size());
    std::vector<Command> commands;
    int lineNumber = 0;
    while (!source.empty()) {
        // Counts from 1 and includes lines that give no command, so numbers match those in an
        // editor.
        ++lineNumber;
        const std::size_t newline = source.find('\n');
        std::string_view line = source.substr(0, newline);
        // The last line may lack a line break, and then the rest of the source is used up. A break
        // at the very end leaves nothing behind, so no extra empty line is parsed.
        source.remove_prefix(newline == std::string_view::npos ? source.size() : newline + 1);
        // Files with Windows line ends leave a '\r' before each break; without this it would reach
        // the scanner as part of the line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Result<std::optional<Command>> command = ParseLine(line, lineNumber);
        if (!command.ok()) return Error{ScriptErrorLine(fileName, lineNumber, command.error())};
        if (command.value()) commands.push_back(std::move(*command.value()));
    }
    return commands;
}

}  // namespace runner
