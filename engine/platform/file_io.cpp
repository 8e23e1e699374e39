#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::string Describe(std::string_view what, const std::filesystem::path& path, int errorNumber) {
    std::string text(what);
    text += " ";
    text += path.string();
    text += ": ";
    text += std::strerror(errorNumber);
    return text;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// "<target>.tmp-<pid>-<counter>": the pid keeps processes sharing a folder apart and tells
// whether a leftover is stale, the counter keeps writers in one process apart; O_EXCL
// settles whatever is left.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    temporary += std::string(kTemporaryMark) + std::to_string(getpid()) + "-" + std::to_string(counter++);
    return temporary;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's pid when `name` is one of our temporary file names.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
    std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) {
        return std::nullopt;
    }
    std::string_view rest = name.substr(mark + kTemporaryMark.size());
    std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !IsDigits(rest.substr(0, dash)) || !IsDigits(rest.substr(dash + 1))) {
        return std::nullopt;
    }
    pid_t pid = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (error != std::errc() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

std::optional<std::string> ReadFileContents(const std::filesystem::path& path, std::string& error,
                                            int& errorNumber) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        errorNumber = errno;
        error = Describe("cannot open", path, errorNumber);
        return std::nullopt;
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            errorNumber = errno;
            error = Describe("cannot read", path, errorNumber);
            close(fd);
            return std::nullopt;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return contents;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryPathFor(path);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        error = Describe("cannot create", temporary, errno);
        return false;
    }
    if (!WriteAll(fd, bytes) || fsync(fd) != 0) {
        error = Describe("cannot write", temporary, errno);
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    if (close(fd) != 0) {
        error = Describe("cannot close", temporary, errno);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = Describe("cannot rename over", path, errno);
        unlink(temporary.c_str());
        return false;
    }
    // Without this the rename itself may be lost on power failure, bringing back the old file.
    if (!SyncFolder(path.parent_path())) {
        error = Describe("cannot flush the folder of", path, errno);
        return false;
    }
    return true;
}

void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::optional<pid_t> writer = TemporaryWriter(entry->path().filename().string());
        if (writer && kill(*writer, 0) != 0 && errno == ESRCH) {
            unlink(entry->path().c_str());
        }
    }
}

}  // namespace engine
