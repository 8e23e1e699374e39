#pragma once
// VALUE literals of scripts: constants, or `$REF` for another reference's current value.

#include <string_view>
#include <variant>

#include "runner/scenario/ref.h"
#include "runner/scenario/result.h"
#include "runner/scenario/value.h"

namespace runner {

// A command's VALUE argument: a constant, or a reference the evaluator reads when the
// command runs.
using Operand = std::variant<Value, Ref>;

// An integer (`12`, `-3`) becomes an integer value; a float (`0.5`, `-1e-3`, `.5`, `2.`)
// a double. Signs, decimal points and exponents are allowed; nothing else is.
Result<Value> ParseNumber(std::string_view text);

// One VALUE token: a number, `true`, `false`, `none`, an enum value's name, a
// double-quoted string, `[x, y]` / `[x, y, z]` / `[r, g, b, a]` of numbers, or `$REF`.
Result<Operand> ParseOperand(std::string_view text);

}  // namespace runner
