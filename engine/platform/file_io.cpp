#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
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

std::string TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    return path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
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

constexpr std::string_view kProbePrefix = ".kelvaro-probe-";

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<pid_t> PidOf(std::string_view digits) {
    pid_t pid = 0;
    if (!IsDigits(digits)) return std::nullopt;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid;
}

// The prober's pid when `name` is a probe file: ".kelvaro-probe-<pid>".
std::optional<pid_t> ProbeWriter(std::string_view name) {
    if (name.substr(0, kProbePrefix.size()) != kProbePrefix) return std::nullopt;
    return PidOf(name.substr(kProbePrefix.size()));
}

// The writer's pid when `name` is one of our temporary file names.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
    std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) {
        return std::nullopt;
    }
    std::string_view rest = name.substr(mark + kTemporaryMark.size());
    std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !IsDigits(rest.substr(dash + 1))) {
        return std::nullopt;
    }
    return PidOf(rest.substr(0, dash));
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

namespace {

// A regular file opened for reading, or -1 with `error` and `errorNumber` set as
// ReadFileContents describes; `size` is its size when opened.
int OpenRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::size_t& size, std::string& error,
                    int& errorNumber) {
    const auto fail = [&](int number, std::string text) {
        errorNumber = number;
        error = std::move(text);
        return -1;
    };
    const auto notRegular = [&] { return fail(EINVAL, path.string() + " is not a regular file"); };
    // Looked at before opening: opening a FIFO blocks, and a device may act on being opened.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return fail(errno, Describe("cannot open", path, errno));
    if (!S_ISREG(info.st_mode)) return notRegular();
    // O_NONBLOCK in case the path was swapped for a FIFO since; fstat settles what was opened.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errno, Describe("cannot open", path, errno));
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return notRegular();
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        close(fd);
        return fail(EFBIG, TooLarge(path, maxBytes));
    }
    size = static_cast<std::size_t>(info.st_size);
    return fd;
}

// Up to `length` bytes of `fd` from `offset` appended to `out`, fewer at the end of the file;
// the errno value of a failed read, else 0.
int ReadAt(int fd, std::size_t offset, std::size_t length, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + length);
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = pread(fd, out.data() + start + got, length - got, static_cast<off_t>(offset + got));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int number = errno;
            out.resize(start);
            return number;
        }
        got += static_cast<std::size_t>(n);
    }
    out.resize(start + got);
    return 0;
}

}  // namespace

std::optional<std::string> ReadFileContents(const std::filesystem::path& path, std::string& error,
                                            int& errorNumber, std::size_t maxBytes) {
    std::size_t size = 0;
    const int fd = OpenRegularFile(path, maxBytes, size, error, errorNumber);
    if (fd < 0) return std::nullopt;
    std::string contents;
    contents.reserve(size);
    // Read on past the size seen at opening: the file may grow while it is read.
    for (;;) {
        const std::size_t before = contents.size();
        const std::size_t chunk = std::max<std::size_t>(65536, size - std::min(size, before));
        // One byte past the limit tells a file that grew too large.
        const std::size_t room = maxBytes - before;
        if (const int number = ReadAt(fd, before, room < chunk ? room + 1 : chunk, contents); number != 0) {
            close(fd);
            errorNumber = number;
            error = Describe("cannot read", path, number);
            return std::nullopt;
        }
        if (contents.size() > maxBytes) {
            close(fd);
            errorNumber = EFBIG;
            error = TooLarge(path, maxBytes);
            return std::nullopt;
        }
        if (contents.size() == before) break;
    }
    close(fd);
    return contents;
}

std::optional<FileEnds> ReadFileEnds(const std::filesystem::path& path, std::size_t headBytes, std::size_t tailBytes,
                                     std::string& error, int& errorNumber, std::size_t maxBytes) {
    std::size_t size = 0;
    const int fd = OpenRegularFile(path, maxBytes, size, error, errorNumber);
    if (fd < 0) return std::nullopt;
    FileEnds ends;
    ends.size = size;
    const std::size_t tailAt = size - std::min(size, tailBytes);
    int number = ReadAt(fd, 0, std::min(headBytes, size), ends.head);
    if (number == 0) number = ReadAt(fd, tailAt, size - tailAt, ends.tail);
    close(fd);
    if (number != 0) {
        errorNumber = number;
        error = Describe("cannot read", path, number);
        return std::nullopt;
    }
    return ends;
}

namespace {

// rename() that fails with EEXIST instead of replacing what is at `to`.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // Filesystems without RENAME_NOREPLACE: link() never replaces either.
    if (link(from.c_str(), to.c_str()) != 0) return -1;
    unlink(from.c_str());
    return 0;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error, mode_t mode,
                         bool replace) {
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryPathFor(path);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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
    if ((replace ? rename(temporary.c_str(), path.c_str()) : RenameWithoutReplacing(temporary, path)) != 0) {
        error = errno == EEXIST ? path.string() + " exists" : Describe("cannot rename over", path, errno);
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

std::string CreateFolders(const std::filesystem::path& folder, mode_t mode) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        if (mkdir(partial.c_str(), mode) == 0 || errno == EEXIST) continue;
        return "cannot create " + partial.string() + " (" + std::strerror(errno) + ")";
    }
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return folder.string() + " exists but is not a folder";
    }
    return {};
}

std::string ProbeWritable(const std::filesystem::path& folder) {
    int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        close(fd);
        return {};
    }
    // Filesystems without unnamed files say so with one of these; anything else is the answer.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return std::strerror(errno);
    }
    const std::filesystem::path probe = folder / (std::string(kProbePrefix) + std::to_string(getpid()));
    fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Our own pid's leftover, from a process before us that had it.
        unlink(probe.c_str());
        fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd < 0) {
        return std::strerror(errno);
    }
    close(fd);
    unlink(probe.c_str());
    return {};
}

void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::optional<pid_t> writer = TemporaryWriter(name);
        if (!writer) writer = ProbeWriter(name);
        if (writer && kill(*writer, 0) != 0 && errno == ESRCH) {
            unlink(entry->path().c_str());
        }
    }
}

}  // namespace engine
