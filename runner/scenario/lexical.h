#pragma once
// Character classes and small scanners shared by the script tokenizer, references and
// value literals.

#include <cstddef>
#include <string>
#include <string_view>

#include "runner/scenario/result.h"

namespace runner {

bool IsSpace(char c);
bool IsIdentifierStart(char c);
bool IsIdentifierChar(char c);

// The identifier starting at `pos` (empty if none); advances `pos` past it.
std::string_view ScanIdentifier(std::string_view text, std::size_t& pos);

// The double-quoted string starting at `pos` (which holds '"'), with `\"` and `\\`
// unescaped; advances `pos` past the closing quote.
Result<std::string> ScanQuoted(std::string_view text, std::size_t& pos);

// `text` in single quotes, for messages.
std::string Quote(std::string_view text);

}  // namespace runner
