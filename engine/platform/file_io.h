#pragma once
// Whole-file reads and crash-safe whole-file writes, shared by the settings store, the data
// folder and the gallery saver.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole contents of the regular file `path` (links followed), or nothing with what failed
// in `error` and the errno value in `errorNumber`: ENOENT for a missing file, EINVAL for
// something that is not a regular file (a FIFO, a device, a folder: never opened, so reading
// cannot block or run on forever), EFBIG for a file larger than `maxBytes`.
std::optional<std::string> ReadFileContents(const std::filesystem::path& path, std::string& error,
                                            int& errorNumber,
                                            std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// The first `headBytes` and the last `tailBytes` of the regular file `path` (fewer, and
// overlapping, in a smaller file) and its size, read without the rest of it; nothing on the
// same failures as ReadFileContents.
struct FileEnds {
    std::string head;
    std::string tail;
    std::size_t size = 0;
};
std::optional<FileEnds> ReadFileEnds(const std::filesystem::path& path, std::size_t headBytes, std::size_t tailBytes,
                                     std::string& error, int& errorNumber,
                                     std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Replaces the file's contents so that a crash or power loss at any moment leaves either the
// old or the new contents on disk, never a mixture: the bytes go to a temporary file in the
// same folder, are flushed to disk, renamed over the target, and the folder is flushed too.
// Returns false and describes what failed in `error` (the target is then untouched and no
// temporary file is left behind).
// A new file gets `mode` (less the umask). Whatever is at `path` is replaced, a link by the
// file (never its target), unless `replace` is false: then a file that is there (or appears
// meanwhile) is kept and the write fails, `error` saying "<path> exists".
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                         mode_t mode = 0666, bool replace = true);

// Creates `folder` and its missing parents, each with `mode` (less the umask); folders that
// exist are left as they are. Empty on success (also when it existed), else why not.
std::string CreateFolders(const std::filesystem::path& folder, mode_t mode);

// Whether files can be created in `folder`, proved by creating one: access bits lie to root
// and ignore read-only mounts. The proof is an unnamed file where the filesystem allows it,
// so a kill at any moment leaves nothing behind; elsewhere a named one that
// RemoveStaleTemporaries clears once its process is gone. Empty when writable, else why not.
std::string ProbeWritable(const std::filesystem::path& folder);

// Removes the temporary files and probe files that writers killed halfway left in `folder`:
// those whose writing process no longer runs. Those of running processes are left alone.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine
