#pragma once
// Where a folder of files generated at build time lies at run time: `variable` names it
// explicitly; otherwise it is <build>/content/<name>, found relative to the running program
// (<exe>/../content/<name> and its neighbours up to the tests' depth), or an installed
// <exe>/../share/kelvaro/<name>. Nothing when none exists.

#include <filesystem>
#include <optional>
#include <string_view>

namespace content {

// The sounds of content/sounds.
inline constexpr const char* soundFolderVariable = "KELVARO_SOUNDS_DIR";
// The brochure of content/brochure (the same variable the tracker's dataset lookup reads).
inline constexpr const char* brochureFolderVariable = "KELVARO_CONTENT_DIR";
// The preview screen's pictures of content/preview.
inline constexpr const char* previewFolderVariable = "KELVARO_PREVIEW_DIR";

std::optional<std::filesystem::path> FindGeneratedFolder(const char* variable, std::string_view name);

}  // namespace content
