/*
 * Reads reference text from left to right with one cursor and builds a Ref from it. The head comes
 * first and decides whether steps may follow; a loop then takes one step at a time until the text
 * ends. The part parsers share the cursor and hand back bare reasons, the first of which stops the
 * parse and is wrapped with the whole reference.
 */
#include "runner/scenario/ref.h"

#include <charconv>

#include "runner/scenario/lexical.h"

namespace runner {

// The pointer refers into steps, so it goes stale when the Ref is destroyed or its steps change.
const std::string* Ref::lastMember() const {
    if (steps.empty() || steps.back().kind != RefStep::Kind::member) return nullptr;
    return &steps.back().name;
}

namespace {

class RefParser {
public:
    explicit RefParser(std::string_view text) : text_(text) {}

    Result<Ref> Parse() {
        if (text_.empty()) return Error{"missing reference"};
        Ref ref;
        ref.text = std::string(text_);
        std::string reason = ParseHead(ref.head);
        const bool takesSteps = ref.head.kind == RefHead::Kind::behaviour || ref.head.kind == RefHead::Kind::object;
        // The cursor stands just past the head here, so for "time.frame.x" the message says that
        // 'time.frame' takes no further steps.
        if (reason.empty() && !takesSteps && pos_ < text_.size()) {
            reason = Quote(text_.substr(0, pos_)) + " takes no further steps";
        }
        // A successful step consumes at least one character, which is what ends this loop. A
        // failed step is still pushed, but the Ref is then dropped in favour of the error.
        while (reason.empty() && pos_ < text_.size()) {
            RefStep step;
            reason = ParseStep(step);
            ref.steps.push_back(std::move(step));
        }
        if (!reason.empty()) return Error{"bad reference " + Quote(text_) + ": " + reason};
        return ref;
    }

private:
    // Each parser returns an empty string on success, or the reason it failed.
    std::string ParseHead(RefHead& head) {
        if (text_[0] == '#') {
            head.kind = RefHead::Kind::object;
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '"') {
                Result<std::string> quoted = ScanQuoted(text_, pos_);
                if (!quoted.ok()) return quoted.error();
                head.name = quoted.value();
            } else {
                // An unquoted name runs up to the first '.', '/' or '[' and keeps anything else,
                // spaces included. A name that contains one of those three has to be quoted.
                const std::size_t start = pos_;
                while (pos_ < text_.size() && text_[pos_] != '.' && text_[pos_] != '/' && text_[pos_] != '[') ++pos_;
                head.name = std::string(text_.substr(start, pos_ - start));
            }
            if (head.name.empty()) return "'#' needs an object name";
            return {};
        }
        const std::string_view word = ScanIdentifier(text_, pos_);
        if (word.empty()) {
            return "a reference starts with a type name, '#name', 'settings.KEY', 'time.frame' or 'time.now'";
        }
        if (word == "settings") {
            head.kind = RefHead::Kind::setting;
            if (!Consume('.')) return "'settings' needs '.KEY'";
            const std::size_t start = pos_;
            while (pos_ < text_.size() && IsIdentifierChar(text_[pos_])) ++pos_;
            head.name = std::string(text_.substr(start, pos_ - start));
            if (head.name.empty()) return "'settings' needs '.KEY'";
            return {};
        }
        if (word == "time") {
            if (!Consume('.')) return "'time' needs '.frame' or '.now'";
            const std::string_view member = ScanIdentifier(text_, pos_);
            if (member == "frame") {
                head.kind = RefHead::Kind::frame;
            } else if (member == "now") {
                head.kind = RefHead::Kind::now;
            } else {
                return "unknown time member " + Quote(member) + " (time.frame or time.now)";
            }
            return {};
        }
        head.kind = RefHead::Kind::behaviour;
        head.name = std::string(word);
        // An index right after the type name belongs to the head: "Animator[1][2]" gives head
        // index 1 and then an index step 2. Without brackets the index stays 0, the first match.
        if (pos_ < text_.size() && text_[pos_] == '[') return ParseIndex(head.index);
        return {};
    }

    std::string ParseStep(RefStep& step) {
        if (Consume('.')) {
            step.kind = RefStep::Kind::member;
            step.name = std::string(ScanIdentifier(text_, pos_));
            return step.name.empty() ? "'.' needs a member name" : std::string();
        }
        if (pos_ < text_.size() && text_[pos_] == '[') {
            step.kind = RefStep::Kind::index;
            return ParseIndex(step.index);
        }
        if (Consume('/')) {
            const bool descendant = Consume('/');
            step.kind = descendant ? RefStep::Kind::descendant : RefStep::Kind::behaviour;
            step.name = std::string(ScanIdentifier(text_, pos_));
            if (step.name.empty()) return descendant ? "'//' needs a type name" : "'/' needs a type name";
            return {};
        }
        return "unexpected " + Quote(text_.substr(pos_));
    }

    // `[i]` at pos_.
    std::string ParseIndex(std::size_t& index) {
        // For "Animator[12].flag" the cursor is at 8 and the bracket closes at 11, so the digits
        // are the 2 characters from 9 and the cursor moves on to 12.
        const std::size_t close = text_.find(']', pos_);
        if (close == std::string_view::npos) return "'[' without ']'";
        const std::string_view digits = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        const char* end = digits.data() + digits.size();
        // Despite its name this tests only the first character, which rules out "[]" and "[-1]".
        // Comparing stop with end catches trailing characters, as in "[1x]", and ec catches a
        // number too large for size_t.
        const bool allDigits = !digits.empty() && digits.front() >= '0' && digits.front() <= '9';
        const auto [stop, ec] = std::from_chars(digits.data(), end, index);
        if (!allDigits || ec != std::errc() || stop != end) {
            return "index " + Quote(digits) + " is not a non-negative integer";
        }
        return {};
    }

    bool Consume(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

Result<Ref> ParseRef(std::string_view text) { return RefParser(text).Parse(); }

}  // namespace runner
