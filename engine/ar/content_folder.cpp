/*
 * Looks for the data folder in fixed places around the running executable, unless the environment
 * names one. Error codes stand in for exceptions, so a place that cannot be examined is passed
 * over.
 */
#include "engine/ar/content_folder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::optional<std::filesystem::path> FindContentFolder(const std::filesystem::path& builtFolder) {
    // An empty variable counts as unset; a named folder is returned without checking that it
    // exists.
    if (const char* overridden = std::getenv(kContentFolderVariable); overridden != nullptr && *overridden != '\0') {
        return std::filesystem::path(overridden);
    }
    const std::filesystem::path exe = ExecutableFolder();
    // With an empty path the candidates would become relative to the current directory.
    if (exe.empty()) return std::nullopt;
    for (const std::filesystem::path& candidate :
         {exe / ".." / builtFolder, exe / builtFolder, exe / ".." / ".." / builtFolder, exe / ".." / "share" / "kelvaro"}) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

}  // namespace engine
