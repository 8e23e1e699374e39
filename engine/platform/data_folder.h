#pragma once
// The app's private data folder: where it keeps its settings and intermediate files.
// By default "$XDG_DATA_HOME/kelvaro", else "~/.local/share/kelvaro"; the program's
// --data-dir gives it explicitly. Files are addressed by plain names (one path component);
// anything that could reach outside the folder is refused with a log line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Log;

class DataFolder {
public:
    // Creates the folder (and its parents) when missing; a failure is logged and shows in
    // IsWritable(). The log must outlive the folder.
    DataFolder(std::filesystem::path path, Log& log);

    // The default location from the environment.
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& path() const { return path_; }

    // The full path of a file in the folder; empty (and logged) for a name that is not plain.
    std::filesystem::path PathOf(std::string_view name) const;

    // Atomic: a crash leaves either the old file or the new one. False (and logged) on failure.
    bool WriteFile(std::string_view name, std::span<const std::uint8_t> bytes);

    // Nothing (and logged) when the file is missing or unreadable.
    std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view name) const;

    // True when the file is gone afterwards; deleting a missing file is not an error.
    bool DeleteFile(std::string_view name);

    bool Exists(std::string_view name) const;

    // Probes by creating and removing a file, which is the only check that holds for root,
    // read-only mounts and ACLs alike. Logs what failed.
    bool IsWritable() const;

private:
    bool CheckName(std::string_view name) const;

    std::filesystem::path path_;
    Log& log_;
};

}  // namespace engine
