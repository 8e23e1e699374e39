/*
 * Reads, writes and deletes files in one folder, addressed by name. Each operation that takes a
 * name runs it through CheckName before joining it to path_, then hands the work to the file
 * helpers or a system call. Failures are logged under a common prefix and returned as false, an
 * empty path or nullopt.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/file_name.h"
#include "engine/platform/home_folder.h"

namespace engine {
namespace {

constexpr std::string_view kPrefix = "data folder: ";

}  // namespace

// A folder that can't be created leaves the object usable but skips the cleanup; later operations
// report their own failures.
DataFolder::DataFolder(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(log) {
    // The folder is private to the app, so only its own user may look inside.
    if (const std::string problem = CreateFolders(path_, 0700); !problem.empty()) {
        log_.Write(std::string(kPrefix) + problem);
        return;
    }
    RemoveStaleTemporaries(path_);
}

std::filesystem::path DataFolder::DefaultPath() {
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Unset, empty and relative values all fall through to the home folder: "/srv/data" gives
    // "/srv/data/kelvaro", while "data" is ignored.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / "kelvaro";
    }
    return HomeFolder() / ".local" / "share" / "kelvaro";
}

// Must run before the name is joined, because path_ / "/tmp/x" would discard path_ and yield
// "/tmp/x".
bool DataFolder::CheckName(std::string_view name) const {
    if (IsPlainFileName(name)) {
        return true;
    }
    log_.Write(std::string(kPrefix) + "refused file name \"" + std::string(name) +
               "\" (must be one plain path component)");
    return false;
}

std::filesystem::path DataFolder::PathOf(std::string_view name) const {
    if (!CheckName(name)) {
        return {};
    }
    return path_ / name;
}

bool DataFolder::WriteFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    if (!CheckName(name)) {
        return false;
    }
    std::string error;
    // Views the caller's bytes without copying; the explicit size keeps zero bytes from ending the
    // content early.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!WriteFileAtomically(path_ / name, text, error)) {
        log_.Write(std::string(kPrefix) + "could not write " + std::string(name) + " (" + error + ")");
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadFile(std::string_view name) const {
    if (!CheckName(name)) {
        return std::nullopt;
    }
    std::string error;
    int errorNumber = 0;
    std::optional<std::string> contents = ReadFileContents(path_ / name, error, errorNumber);
    if (!contents) {
        log_.Write(std::string(kPrefix) + "could not read " + std::string(name) + " (" + error + ")");
        return std::nullopt;
    }
    // A file read as empty comes back as an empty vector, distinct from the nullopt of a failure.
    return std::vector<std::uint8_t>(contents->begin(), contents->end());
}

bool DataFolder::DeleteFile(std::string_view name) {
    if (!CheckName(name)) {
        return false;
    }
    std::filesystem::path file = path_ / name;
    // ENOENT counts as success because the file is gone either way. For a symbolic link, unlink
    // removes the link and leaves its target.
    if (unlink(file.c_str()) != 0 && errno != ENOENT) {
        log_.Write(std::string(kPrefix) + "could not delete " + file.string() + " (" + std::strerror(errno) + ")");
        return false;
    }
    return true;
}

bool DataFolder::Exists(std::string_view name) const {
    if (!CheckName(name)) {
        return false;
    }
    struct stat info {};
    // lstat does not follow links, so a dangling link still exists here, as does a directory. Any
    // lstat error reads as absent, without a log line.
    return lstat((path_ / name).c_str(), &info) == 0;
}

bool DataFolder::IsWritable() const {
    const std::string problem = ProbeWritable(path_);
    if (!problem.empty()) {
        log_.Write(std::string(kPrefix) + path_.string() + " is not writable (" + problem + ")");
        return false;
    }
    return true;
}

}  // namespace engine
