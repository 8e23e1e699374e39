/*
 * Chooses the brochure's address by trying the user's setting, then the bundled PDF, then the
 * placeholder. The settings parser and the URL encoder work on plain values alone; BrochureAddress
 * joins them to the data folder and the disk. Nothing is kept between calls, so each one looks
 * afresh.
 */
#include "content/ui/brochure_address.h"

#include <system_error>

#include "content/ui/generated_folder.h"
#include "engine/platform/data_folder_service.h"

namespace content {

namespace {

constexpr std::string_view key = "brochureUrl=";

// Returns a view into the argument, not a copy. Dropping '\r' lets lines with Windows endings
// parse.
std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::optional<std::filesystem::path> BundledBrochure() {
    const std::optional<std::filesystem::path> folder = FindGeneratedFolder(brochureFolderVariable, "brochure");
    if (!folder) return std::nullopt;
    const std::filesystem::path pdf = *folder / "ARBrochure.pdf";
    std::error_code error;
    if (!std::filesystem::is_regular_file(pdf, error)) return std::nullopt;
    const std::filesystem::path absolute = std::filesystem::absolute(pdf, error);
    if (error) return std::nullopt;
    return absolute.lexically_normal();
}

}  // namespace

std::optional<std::string> BrochureUrlSetting(std::string_view settingsText) {
    std::optional<std::string> url;
    while (!settingsText.empty()) {
        const auto end = settingsText.find('\n');
        const std::string_view line = Trimmed(settingsText.substr(0, end));
        // Without a final '\n' the text must be emptied explicitly: npos + 1 wraps to 0 and the
        // loop would never end.
        settingsText = end == std::string_view::npos ? std::string_view{} : settingsText.substr(end + 1);
        // An empty value does not count: "brochureUrl=a" followed by "brochureUrl=" still gives
        // "a".
        if (line.starts_with(key) && !Trimmed(line.substr(key.size())).empty()) {
            url = std::string(Trimmed(line.substr(key.size())));
        }
    }
    return url;
}

std::string FileUrl(const std::filesystem::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char raw : path.generic_string()) {
        // Plain char may be signed. As unsigned, byte 0xC3 gives the indexes 12 and 3, hence
        // "%C3"; a negative value would index outside the table.
        const auto c = static_cast<unsigned char>(raw);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 0x0F];
        }
    }
    return url;
}

std::string BrochureAddress(engine::Scene& scene) {
    engine::DataFolder& folder = scene.Service<engine::DataFolderService>().folder();
    if (folder.Exists(appSettingsFile)) {
        if (const auto bytes = folder.ReadFile(appSettingsFile)) {
            const std::string text(bytes->begin(), bytes->end());
            if (std::optional<std::string> url = BrochureUrlSetting(text)) return *url;
        }
    }
    if (const std::optional<std::filesystem::path> pdf = BundledBrochure()) return FileUrl(*pdf);
    return std::string(placeholderBrochureUrl);
}

}  // namespace content
