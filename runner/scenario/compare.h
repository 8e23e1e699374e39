#pragma once
// The comparison of `expect` and `until` on evaluated values, apart from any scene.

#include <optional>
#include <string_view>

#include "runner/scenario/result.h"
#include "runner/scenario/value.h"

namespace runner {

enum class CompareOp { equal, notEqual, less, lessEqual, greater, greaterEqual, near };

// How far apart two floats may be for `~=`.
inline constexpr double kNearTolerance = 1e-4;

// `==`, `!=`, `<`, `<=`, `>`, `>=` or `~=`; empty for anything else.
std::optional<CompareOp> ParseCompareOp(std::string_view text);
std::string_view CompareOpText(CompareOp op);

// Whether `actual OP expected` holds.
// - Numbers compare by value, integers and floats mixed; they are the only kind `<`,
//   `<=`, `>`, `>=` accept.
// - `~=` holds for numbers within kNearTolerance, and for lists of the same length whose
//   elements are all near (vectors, colours).
// - `==` / `!=`: none equals only none (an empty handle reads as none); booleans compare
//   with booleans; strings, enum names and objects compare by name with each other, two
//   objects by identity; lists element-wise.
// Kinds that cannot be compared with OP, and lists of different lengths, give an error.
Result<bool> Compare(const Value& actual, CompareOp op, const Value& expected);

}  // namespace runner
