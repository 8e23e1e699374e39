#pragma once
// Where the program's generated data files lie: the tracker datasets (one folder per
// dataset, e.g. "AR_Kelvaro/") and the brochure "ARBrochure.pdf". They are built into
// <build>/content/brochure/ and found relative to the program itself, so a build runs from
// anywhere; KELVARO_CONTENT_DIR names the folder explicitly.

#include <filesystem>
#include <optional>

namespace engine {

inline constexpr const char* kContentFolderVariable = "KELVARO_CONTENT_DIR";

// The folder of the running executable; empty when it cannot be told.
std::filesystem::path ExecutableFolder();

// The override when set, else the first existing of <exe>/../content/brochure,
// <exe>/content/brochure, <exe>/../../content/brochure and <exe>/../share/kelvaro. Nothing
// when none exists.
std::optional<std::filesystem::path> FindContentFolder();

}  // namespace engine
