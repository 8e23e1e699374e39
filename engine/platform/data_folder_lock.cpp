#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// What the holder wrote into the lock file: its pid, for the message.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return "another run of kelvaro";
    return "another run of kelvaro (process " + pid + ")";
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& problem) {
    const std::filesystem::path file = folder / ".kelvaro.lock";
    // O_NOFOLLOW: a link planted here must not make us create or truncate a file elsewhere.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = "cannot open the lock file " + file.string() + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    int locked = 0;
    while ((locked = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const int reason = errno;
        problem = reason == EWOULDBLOCK ? "'" + folder.string() + "' is in use by " + HolderOf(fd) +
                                              "; give this run another --data-dir"
                                        : "cannot lock " + file.string() + " (" + std::strerror(reason) + ")";
        close(fd);
        return nullptr;
    }
    // Only for the message a second run prints (a failure just makes it vaguer); the lock
    // itself is what counts.
    const std::string pid = std::to_string(getpid());
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    close(fd_);
}

}  // namespace engine
