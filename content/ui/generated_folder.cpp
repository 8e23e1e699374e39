/*
 * Looks for a build-time folder by environment variable first, then by a fixed list of places
 * around the running program.
 */
#include "content/ui/generated_folder.h"

#include <cstdlib>
#include <system_error>

namespace content {

std::optional<std::filesystem::path> FindGeneratedFolder(const char* variable, std::string_view name) {
    // An empty variable counts as unset. A set one is returned without checking that the folder
    // exists, so callers must handle missing files.
    if (const char* overridden = std::getenv(variable); overridden != nullptr && *overridden != '\0') {
        return std::filesystem::path(overridden);
    }
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error || exe.empty()) return std::nullopt;
    const std::filesystem::path build = std::filesystem::path("content") / name;
    // The first existing folder wins: for a program in /opt/app/bin, "sounds" is tried at
    // /opt/app/content/sounds before /opt/app/bin/content/sounds.
    for (const std::filesystem::path& candidate : {exe / ".." / build, exe / build, exe / ".." / ".." / build,
                                                    exe / ".." / ".." / ".." / build,
                                                    exe / ".." / "share" / "kelvaro" / name}) {
        if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

}  // namespace content
