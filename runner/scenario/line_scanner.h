#pragma once
// Splits one script line into words. Words are separated by blanks, except inside double
// quotes and square brackets, so `"two words"` and `[1, 2, 3]` stay one word each.
// A word starting with '#' begins a comment that runs to the end of the line, unless the
// parser expects a reference there and the '#' is followed by a name (`#btn_Scan`).

#include <cstddef>
#include <optional>
#include <string_view>

#include "runner/scenario/result.h"

namespace runner {

struct Word {
    std::string_view text;
    std::size_t start = 0;  // offset in the line
};

class LineScanner {
public:
    explicit LineScanner(std::string_view line) : line_(line) {}

    // The next word, or nothing at the end of the line or at a comment. `refPosition`
    // lets a '#name' word through as a reference instead of a comment.
    Result<std::optional<Word>> Next(bool refPosition = false);

    std::string_view line() const { return line_; }

private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

}  // namespace runner
