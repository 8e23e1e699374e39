#pragma once
// Turns a scenario script into its commands, checking every command's arguments, so a
// run never starts on a script it cannot finish reading.

#include <optional>
#include <string_view>
#include <vector>

#include "runner/scenario/command.h"
#include "runner/scenario/result.h"

namespace runner {

// One line; nothing for a blank or comment line. The error is the bare reason
// ("'frames' needs a frame count").
Result<std::optional<Command>> ParseLine(std::string_view line, int lineNumber);

// A whole script, lines separated by "\n" (a trailing "\r" and a leading UTF-8 byte order
// mark are ignored). Stops at the first bad line; the error reads "FILE:LINE: reason".
Result<std::vector<Command>> ParseScript(std::string_view source, std::string_view fileName);

}  // namespace runner
