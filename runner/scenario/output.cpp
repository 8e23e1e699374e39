/*
 * Builds each line as one string without a line break at its end. Keys and braces are written
 * literally, while script text and values go through the JSON helpers, which do the quoting.
 */
#include "runner/scenario/output.h"

#include "runner/scenario/json.h"

namespace runner {

std::string GetLine(int line, std::string_view ref, const Value& value) {
    std::string out = "{\"line\": " + std::to_string(line) + ", \"ref\": ";
    AppendJsonString(out, ref);
    out += ", \"value\": ";
    AppendJson(out, value);
    out += '}';
    return out;
}

std::string ExpectFailureLine(int line, std::string_view expectation, const Value& actual) {
    std::string out = "{\"line\": " + std::to_string(line) + ", \"expect\": ";
    AppendJsonString(out, expectation);
    out += ", \"actual\": ";
    AppendJson(out, actual);
    out += '}';
    return out;
}

std::string LogLine(std::string_view logLine) {
    std::string out = "{\"log\": ";
    AppendJsonString(out, logLine);
    out += '}';
    return out;
}

// Plain text, not JSON, so the reason is appended unescaped: `a.txt`, 12 and `bad` give `a.txt:12:
// bad`.
std::string ScriptErrorLine(std::string_view file, int line, std::string_view reason) {
    std::string out(file);
    out += ':';
    out += std::to_string(line);
    out += ": ";
    out += reason;
    return out;
}

}  // namespace runner
