/*
 * Reads a whole script into a string through a file descriptor. A named path is checked by kind
 * before it is opened and again once open, then goes through the same size-limited loop as
 * standard input, which skips the kind check. After a failure `text` may hold the part already
 * read.
 */
#include "runner/cli/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace runner {

namespace {

// Reads `fd` to its end, failing beyond kMaxScriptBytes.
bool ReadAll(int fd, const std::string& shown, std::string& text, std::string& problem) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            // A signal that arrived before any data is no error; the read is tried again.
            if (errno == EINTR) continue;
            problem = "cannot read script " + shown + " (" + std::strerror(errno) + ")";
            return false;
        }
        // `text` never exceeds the limit, so the subtraction can't wrap. Exactly 16 MB passes; one
        // byte more fails before it is appended.
        if (static_cast<std::size_t>(got) > kMaxScriptBytes - text.size()) {
            problem = "script " + shown + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

bool IsScriptKind(mode_t mode) { return S_ISREG(mode) || S_ISFIFO(mode); }

}  // namespace

bool ReadScriptFile(const std::string& file, std::string& text, std::string& problem) {
    text.clear();
    if (file == "-") return ReadAll(STDIN_FILENO, "from standard input", text, problem);
    const std::string shown = "'" + file + "'";
    // Looked at first: a folder opens and reads as empty, a device may never end.
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) {
        problem = "cannot read script " + shown + " (" + std::strerror(errno) + ")";
        return false;
    }
    if (!IsScriptKind(info.st_mode)) {
        problem = "cannot read script " + shown + " (" + (S_ISDIR(info.st_mode) ? "a folder" : "not a file") + ")";
        return false;
    }
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot read script " + shown + " (" + std::strerror(errno) + ")";
        return false;
    }
    // The path may name something else by now, so the open descriptor is checked too. If that
    // check fails, ReadAll hasn't set a message and the next line supplies one.
    const bool read = fstat(fd, &info) == 0 && IsScriptKind(info.st_mode) && ReadAll(fd, shown, text, problem);
    if (!read && problem.empty()) problem = "cannot read script " + shown + " (not a file)";
    close(fd);
    return read;
}

}  // namespace runner
