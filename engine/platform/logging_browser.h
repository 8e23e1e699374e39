#pragma once
// The headless stand-in for the system browser: it writes "open URL: <url>" to the log
// instead of opening anything, so scenarios can check what the app would have opened.

#include "engine/platform/browser.h"

namespace engine {

class Log;

class LoggingBrowser : public Browser {
public:
    // The log must outlive the browser.
    explicit LoggingBrowser(Log& log) : log_(log) {}

    // Refuses the same URLs the system browser refuses, so headless runs behave alike.
    bool OpenUrl(std::string_view url) override;

private:
    Log& log_;
};

}  // namespace engine
