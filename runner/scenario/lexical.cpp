/*
 * Character tests and scanners that work on a text and a position in it. The tests spell out their
 * ASCII ranges, so they do not depend on the locale and take negative char values too.
 */
#include "runner/scenario/lexical.h"

namespace runner {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool IsIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

// The result is a view into `text`, and without an identifier `pos` stays where it was.
std::string_view ScanIdentifier(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    if (pos < text.size() && IsIdentifierStart(text[pos])) {
        while (pos < text.size() && IsIdentifierChar(text[pos])) ++pos;
    }
    return text.substr(start, pos - start);
}

// `pos` moves only on success; after an error it still marks the opening quote.
Result<std::string> ScanQuoted(std::string_view text, std::size_t& pos) {
    std::string out;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            pos = i + 1;
            return out;
        }
        if (c == '\\') {
            // A backslash as the last character has nothing to escape, so it ends in the error for
            // an unterminated string.
            if (i + 1 == text.size()) break;
            const char escaped = text[++i];
            if (escaped != '"' && escaped != '\\') {
                return Error{"unknown escape '\\" + std::string(1, escaped) + "' in a string (only \\\" and \\\\)"};
            }
            out += escaped;
            continue;
        }
        out += c;
    }
    return Error{"unterminated string " + std::string(text.substr(pos))};
}

std::string Quote(std::string_view text) {
    std::string out = "'";
    out += text;
    out += "'";
    return out;
}

}  // namespace runner
