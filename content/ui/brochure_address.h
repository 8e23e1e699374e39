#pragma once
// The brochure document's web address, an app setting. It is read from the line
// "brochureUrl=ADDRESS" of the file "app_settings.txt" in the app's data folder; without
// one it is the brochure PDF generated at build time ("ARBrochure.pdf" in the program's
// content folder, as a file:// URL), and until that exists the placeholder https://example.org/ARBrochure.pdf.
// The browser opens only http, https and file addresses, whatever the file says.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/scene.h"

namespace content {

inline constexpr std::string_view appSettingsFile = "app_settings.txt";
inline constexpr std::string_view placeholderBrochureUrl = "https://example.org/ARBrochure.pdf";

std::string BrochureAddress(engine::Scene& scene);

// The address from the settings file's text, if it gives one; the last line wins.
std::optional<std::string> BrochureUrlSetting(std::string_view settingsText);

// A file:// URL for an absolute path, with everything but unreserved characters and '/'
// percent-encoded.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace content
