/*
 * Starts a launcher process for each accepted URL and keeps its process id until the process has
 * ended. OpenUrl first collects earlier launchers, so the list doesn't grow with finished ones. A
 * true result means only that the launcher started; its own failure shows up in the log at a later
 * collection.
 */
#include "engine/platform/system_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

SystemBrowser::SystemBrowser(Log& log, std::string launcher) : log_(log), launcher_(std::move(launcher)) {}

SystemBrowser::~SystemBrowser() {
    // A launcher still running here is neither waited for nor killed; it carries on without this
    // object.
    ReapFinished();
}

bool SystemBrowser::OpenUrl(std::string_view url) {
    ReapFinished();
    if (!IsOpenableUrl(url)) {
        log_.Write(RefusedUrlMessage(url));
        return false;
    }
    std::string program = launcher_;
    std::string argument(url);
    // argv needs writable strings, hence the local copies, and ends with a null pointer.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // glibc's posix_spawnp reports a failed exec (a missing launcher) as its own result.
    int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        if (error == ENOENT) {
            log_.Write("browser: " + launcher_ + " not found; cannot open " + argument);
        } else {
            log_.Write("browser: cannot start " + launcher_ + " (" + std::strerror(error) + "); cannot open " +
                       argument);
        }
        return false;
    }
    running_.push_back(child);
    return true;
}

std::size_t SystemBrowser::ReapFinished() {
    std::erase_if(running_, [this](pid_t child) {
        int status = 0;
        pid_t result = waitpid(child, &status, WNOHANG);
        // Zero means the child hasn't ended yet, so its id stays in the list for a later pass.
        if (result == 0) {
            return false;
        }
        // ECHILD: someone else reaped it (SIGCHLD ignored); nothing left to collect.
        if (result == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            log_.Write("browser: " + launcher_ + " failed (" +
                       (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                          : "killed by signal " + std::to_string(WTERMSIG(status))) +
                       ")");
        }
        return true;
    });
    return running_.size();
}

}  // namespace engine
