#pragma once
// Opens web addresses for the user. Only http, https and file URLs are ever opened (the
// scheme compared case-insensitively); anything else, such as "javascript:" or a bare word
// that a launcher could take for an option, is refused with a log line.

#include <string>
#include <string_view>

namespace engine {

class Browser {
public:
    virtual ~Browser() = default;

    // Returns whether the URL was handed on; the browser's own outcome is never waited for.
    virtual bool OpenUrl(std::string_view url) = 0;
};

// True for an http, https or file URL without control characters.
bool IsOpenableUrl(std::string_view url);

// The log line for a refused URL, the same for every browser.
std::string RefusedUrlMessage(std::string_view url);

}  // namespace engine
