#include "engine/platform/browser.h"

#include <cctype>

namespace engine {

bool IsOpenableUrl(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        return false;
    }
    // A newline or other control character has no place in a URL and only confuses the
    // launcher and the log.
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

std::string RefusedUrlMessage(std::string_view url) {
    return "browser: refused to open \"" + std::string(url) + "\" (only http, https and file URLs)";
}

}  // namespace engine
