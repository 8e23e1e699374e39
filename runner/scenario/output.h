#pragma once
// The lines a scenario run prints: one JSON object per line on standard output, and the
// `FILE:LINE: reason` form of the errors that stop a run.

#include <string>
#include <string_view>

#include "runner/scenario/value.h"

namespace runner {

// {"line": N, "ref": "REF", "value": V}, for `get`.
std::string GetLine(int line, std::string_view ref, const Value& value);

// {"line": N, "expect": "REF OP VALUE", "actual": V}, for a failed `expect`; the
// expectation is the command's arguments as written.
std::string ExpectFailureLine(int line, std::string_view expectation, const Value& actual);

// {"log": "LINE"}, one per debug log line, for `log`.
std::string LogLine(std::string_view logLine);

// FILE:LINE: reason
std::string ScriptErrorLine(std::string_view file, int line, std::string_view reason);

}  // namespace runner
