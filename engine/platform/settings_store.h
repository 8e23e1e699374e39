#pragma once
// The persistent store of integers by string key that the app keeps its flags and counters
// in. Every change is written through to a text file at once, atomically, so the file always
// holds either the state before or after a change.
//
// File format: one "key=value" line per key, each ending in '\n', keys sorted. Keys are
// non-empty and made of printable ASCII other than '='; values are decimal 32-bit integers.
// A file that breaks any of these rules, is larger than 1 MB or is not a regular file (a FIFO,
// a device, a folder) is set aside as "<file>.corrupt-<n>" (n counting up, never overwriting
// an earlier one), reported in the log, and the store starts empty. A store that is a link to
// a regular file is read and written through the link, which stays in place. The file is
// created readable by its owner only. Temporary files left by a writer killed mid-write are
// removed when a store is opened.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Log;

class SettingsStore {
public:
    // Reads the store from `file` (a missing file is an empty store). The log must outlive
    // the store.
    SettingsStore(std::filesystem::path file, Log& log);

    // 0 when the key is missing.
    std::int32_t GetInt(std::string_view key) const;

    // Keys that break the key rules are refused with a log line. When the file cannot be
    // written the value is still kept in memory and the failure is logged.
    void SetInt(std::string_view key, std::int32_t value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    const std::filesystem::path& file() const { return file_; }

    static bool IsValidKey(std::string_view key);

private:
    void Load();
    void SetAsideCorrupt(std::string_view reason);
    void Save();

    std::filesystem::path file_;
    std::filesystem::path writeTo_;  // file_, or the file its links end at
    Log& log_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    bool mustNotOverwrite_ = false;
};

}  // namespace engine
