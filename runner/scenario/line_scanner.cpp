/*
 * Cuts one word from the line per call and leaves quotes, escapes and brackets in it as written,
 * for the parser to interpret. The words are views into the line, whose text must outlive them.
 */
#include "runner/scenario/line_scanner.h"

#include <string>

#include "runner/scenario/lexical.h"

namespace runner {

Result<std::optional<Word>> LineScanner::Next(bool refPosition) {
    while (pos_ < line_.size() && IsSpace(line_[pos_])) ++pos_;
    if (pos_ == line_.size()) return std::optional<Word>();
    if (line_[pos_] == '#') {
        const bool namesObject = refPosition && pos_ + 1 < line_.size() && !IsSpace(line_[pos_ + 1]);
        if (!namesObject) {
            pos_ = line_.size();
            return std::optional<Word>();
        }
    }
    const std::size_t start = pos_;
    int depth = 0;
    while (pos_ < line_.size() && (depth > 0 || !IsSpace(line_[pos_]))) {
        const char c = line_[pos_];
        if (c == '"') {
            // A backslash steps over two characters, so `\"` does not close the string. That step
            // can land one past the end, hence the `>=` below.
            std::size_t close = pos_ + 1;
            while (close < line_.size() && line_[close] != '"') close += line_[close] == '\\' ? std::size_t{2} : std::size_t{1};
            if (close >= line_.size()) return Error{"unterminated string " + std::string(line_.substr(pos_))};
            pos_ = close + 1;
            continue;
        }
        // Blanks are part of the word while a bracket is open, so an unclosed '[' takes the rest
        // of the line.
        if (c == '[') ++depth;
        if (c == ']' && depth > 0) --depth;
        ++pos_;
    }
    return std::optional<Word>(Word{line_.substr(start, pos_ - start), start});
}

}  // namespace runner
