#include "runner/headless/data_dir_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace runner {

std::string CheckDataFolder(const std::filesystem::path& dir) {
    const std::string shown = "'" + dir.string() + "'";
    std::error_code error;
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error)) {
        return shown + " exists but is not a folder";
    }
    std::filesystem::create_directories(dir, error);
    if (error) return "cannot create " + shown + " (" + error.message() + ")";
    // Access bits lie to root and ignore read-only mounts; only creating a file tells the truth.
    const std::filesystem::path probe = dir / (".kelvaro-probe-" + std::to_string(getpid()));
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot write into " + shown + " (" + std::strerror(errno) + ")";
    close(fd);
    unlink(probe.c_str());
    return {};
}

}  // namespace runner
