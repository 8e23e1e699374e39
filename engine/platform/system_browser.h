#pragma once
// Opens URLs in the desktop's browser by starting xdg-open with the URL as its only
// argument, never through a shell. The launcher is not waited for: finished launchers are
// reaped without blocking on the next OpenUrl, on ReapFinished() and on destruction, and a
// launcher that failed is reported then.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "engine/platform/browser.h"

namespace engine {

class Log;

class SystemBrowser : public Browser {
public:
    // `launcher` is looked up on PATH like a shell would, but no shell is involved; tests
    // point it at a recording script. The log must outlive the browser.
    explicit SystemBrowser(Log& log, std::string launcher = "xdg-open");
    ~SystemBrowser() override;

    SystemBrowser(const SystemBrowser&) = delete;
    SystemBrowser& operator=(const SystemBrowser&) = delete;

    bool OpenUrl(std::string_view url) override;

    // Collects launchers that have finished, logging those that failed; returns how many are
    // still running.
    std::size_t ReapFinished();

private:
    Log& log_;
    std::string launcher_;
    std::vector<pid_t> running_;
};

}  // namespace engine
