#include "engine/platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace engine {
namespace {

constexpr std::string_view kPrefix = "settings: ";

// A store holds a few hundred bytes; anything near this is not one, and reading it whole
// could exhaust memory.
constexpr std::size_t kMaxStoreBytes = 1 << 20;

// Only the app's own user may read its settings.
constexpr mode_t kStoreMode = 0600;

// Where writes to `file` must go so that a link stays a link: the end of its chain of links
// (which need not exist yet). Empty when the chain does not end (a loop).
std::filesystem::path FollowLinks(std::filesystem::path file) {
    std::error_code error;
    for (int hop = 0; hop < 40; ++hop) {
        if (!std::filesystem::is_symlink(file, error)) return file;
        const std::filesystem::path target = std::filesystem::read_symlink(file, error);
        if (error) return {};
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return {};
}

// Fails with EEXIST when `to` exists, so an earlier set-aside file is never overwritten.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // Filesystems without RENAME_NOREPLACE: check first; the window for a race is harmless
    // because only this program names files this way.
    struct stat existing {};
    if (lstat(to.c_str(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::int32_t> ParseValue(std::string_view text) {
    std::int32_t value = 0;
    // from_chars accepts a leading '-' but no '+' or spaces, which is exactly what we write.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    RemoveStaleTemporaries(file_.has_parent_path() ? file_.parent_path() : ".");
    writeTo_ = FollowLinks(file_);
    // A loop of links cannot be read (ELOOP), so Load keeps the store in memory only.
    if (writeTo_.empty()) writeTo_ = file_;
    Load();
}

bool SettingsStore::IsValidKey(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    for (char c : key) {
        if (c < 0x20 || c > 0x7e || c == '=') {
            return false;
        }
    }
    return true;
}

std::int32_t SettingsStore::GetInt(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) {
    if (!IsValidKey(key)) {
        log_.Write(std::string(kPrefix) + "refused key \"" + std::string(key) +
                   "\" (keys are printable characters other than '='); nothing stored");
        return;
    }
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
    Save();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return;
    }
    values_.erase(found);
    Save();
}

void SettingsStore::Load() {
    std::string error;
    int errorNumber = 0;
    std::optional<std::string> contents = ReadFileContents(file_, error, errorNumber, kMaxStoreBytes);
    if (!contents && errorNumber == EINVAL) {
        SetAsideCorrupt("not a regular file");
        return;
    }
    if (!contents && errorNumber == EFBIG) {
        SetAsideCorrupt("larger than " + std::to_string(kMaxStoreBytes) + " bytes");
        return;
    }
    if (!contents) {
        // ENOENT and ENOTDIR mean there is no store yet; any other failure may hide values
        // that saving would replace unseen.
        if (errorNumber != ENOENT && errorNumber != ENOTDIR) {
            mustNotOverwrite_ = true;
            log_.Write(std::string(kPrefix) + error + "; using an empty store in memory only");
        }
        return;
    }
    std::string_view rest = *contents;
    std::size_t lineNumber = 0;
    while (!rest.empty()) {
        ++lineNumber;
        std::size_t end = rest.find('\n');
        // Every line we write ends in '\n': a last line without one means a cut-off file.
        if (end == std::string_view::npos) {
            SetAsideCorrupt("line " + std::to_string(lineNumber) + " is cut off");
            return;
        }
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || !IsValidKey(line.substr(0, equals))) {
            SetAsideCorrupt("line " + std::to_string(lineNumber) + " is not key=value");
            return;
        }
        std::optional<std::int32_t> value = ParseValue(line.substr(equals + 1));
        if (!value) {
            SetAsideCorrupt("line " + std::to_string(lineNumber) + " has no valid integer");
            return;
        }
        if (!values_.emplace(std::string(line.substr(0, equals)), *value).second) {
            SetAsideCorrupt("line " + std::to_string(lineNumber) + " repeats a key");
            return;
        }
    }
}

void SettingsStore::SetAsideCorrupt(std::string_view reason) {
    values_.clear();
    // A link is set aside itself, never what it points to (which may be a device or
    // another program's file); the new store is a plain file in its place.
    writeTo_ = file_;
    std::string prefix = std::string(kPrefix) + file_.string() + " is corrupt (" + std::string(reason) + ")";
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        if (MoveWithoutReplacing(file_, aside)) {
            log_.Write(prefix + "; moved it to " + aside.string() + " and started with an empty store");
            return;
        }
        if (errno != EEXIST) {
            // Saving now would overwrite the only copy of the old values.
            mustNotOverwrite_ = true;
            log_.Write(prefix + " and could not be moved aside (" + std::strerror(errno) +
                       "); using an empty store in memory only");
            return;
        }
    }
}

void SettingsStore::Save() {
    if (mustNotOverwrite_) {
        log_.Write(std::string(kPrefix) + "not saving over the unusable " + file_.string() +
                   "; the values are kept in memory only");
        return;
    }
    std::ostringstream text;
    for (const auto& [key, value] : values_) {
        text << key << '=' << value << '\n';
    }
    std::string error;
    if (!WriteFileAtomically(writeTo_, text.str(), error, kStoreMode)) {
        log_.Write(std::string(kPrefix) + "could not save (" + error + "); the values are kept in memory only");
    }
}

}  // namespace engine
