/*
 * Logs each URL, accepted or refused, and tells through the return value whether it passed
 * IsOpenableUrl.
 */
#include "engine/platform/logging_browser.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

bool LoggingBrowser::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log_.Write(RefusedUrlMessage(url));
        return false;
    }
    log_.Write("open URL: " + std::string(url));
    return true;
}

}  // namespace engine
