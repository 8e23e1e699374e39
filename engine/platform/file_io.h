#pragma once
// Whole-file reads and crash-safe whole-file writes, shared by the settings store, the data
// folder and the gallery saver.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole contents of `path`, or nothing with what failed in `error` and the errno value
// in `errorNumber` (ENOENT for a missing file).
std::optional<std::string> ReadFileContents(const std::filesystem::path& path, std::string& error,
                                            int& errorNumber);

// Replaces the file's contents so that a crash or power loss at any moment leaves either the
// old or the new contents on disk, never a mixture: the bytes go to a temporary file in the
// same folder, are flushed to disk, renamed over the target, and the folder is flushed too.
// Returns false and describes what failed in `error` (the target is then untouched and no
// temporary file is left behind).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Removes the temporary files that writers killed halfway left in `folder`: those whose
// writing process no longer runs. Temporaries of running processes are left alone.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine
