#pragma once
// Checks that a name given for a file or album is a single plain path component, so a
// caller can never reach outside the folder it writes into.

#include <string_view>

namespace engine {

// True for a non-empty name without '/', NUL or control characters that is not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace engine
