#pragma once
// Where the program's generated data files lie, such as the tracker datasets (one folder
// per dataset). The build puts them into a folder of the build tree and they are found
// relative to the program itself, so a build runs from anywhere; KELVARO_CONTENT_DIR names
// the folder explicitly.

#include <filesystem>
#include <optional>

namespace engine {

inline constexpr const char* kContentFolderVariable = "KELVARO_CONTENT_DIR";

// The folder of the running executable; empty when it cannot be told.
std::filesystem::path ExecutableFolder();

// The override when set, else the first existing of <exe>/../<builtFolder>,
// <exe>/<builtFolder>, <exe>/../../<builtFolder> (`builtFolder` relative to the build
// tree's root) and the installed <exe>/../share/kelvaro. Nothing when none exists.
std::optional<std::filesystem::path> FindContentFolder(const std::filesystem::path& builtFolder);

}  // namespace engine
