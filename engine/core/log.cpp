/*
 * Keeps written lines in memory; a cursor marks those already read.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::Write(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) {
        // A string_view need not end in a null, so the precision bounds the print.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

std::vector<std::string> Log::ReadNew() {
    // With 3 lines and cursor 2, copies only the third.
    std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(readCursor_), lines_.end());
    readCursor_ = lines_.size();
    return fresh;
}

}  // namespace engine
