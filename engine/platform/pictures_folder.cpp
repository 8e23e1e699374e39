/*
 * Finds the pictures folder by trying sources in order: the XDG_PICTURES_DIR entry of
 * user-dirs.dirs, the environment variable of that name, then "Pictures" under the home folder.
 * The file's text is taken line by line, each line trimmed, matched against the key and unquoted.
 * A source that cannot be read or gives no usable path falls through to the next.
 */
#include "engine/platform/pictures_folder.h"

#include <cstdlib>
#include <string>

#include "engine/platform/file_io.h"
#include "engine/platform/home_folder.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    // '\r' is dropped at the end only, so a file with CRLF line endings parses like one with LF.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The contents of a double-quoted shell word without its quotes and escapes; nothing when the
// quotes are missing or unbalanced.
std::optional<std::string> Unquote(std::string_view quoted) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        return std::nullopt;
    }
    quoted = quoted.substr(1, quoted.size() - 2);
    std::string plain;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size()) {
            plain += quoted[++i];
        } else if (quoted[i] == '"') {
            // A bare quote inside means the value was not one quoted word, as in "a"b"; an escaped
            // one was already consumed above.
            return std::nullopt;
        } else {
            plain += quoted[i];
        }
    }
    return plain;
}

}  // namespace

std::optional<std::filesystem::path> ParseUserDirsEntry(std::string_view fileText, std::string_view key,
                                                        const std::filesystem::path& home) {
    std::optional<std::filesystem::path> found;
    while (!fileText.empty()) {
        std::size_t end = fileText.find('\n');
        std::string_view line = Trim(fileText.substr(0, end));
        // On a last line without a newline, end is npos and end + 1 would wrap to 0, removing
        // nothing and looping forever.
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
        // Requiring '=' right after the key keeps a longer name that merely starts with the key
        // from matching.
        if (line.empty() || line.front() == '#' || line.substr(0, key.size()) != key ||
            line.substr(key.size(), 1) != "=") {
            continue;
        }
        std::optional<std::string> value = Unquote(Trim(line.substr(key.size() + 1)));
        if (!value) {
            continue;
        }
        // The file is sourced by a shell, so a later assignment wins.
        std::string_view text = *value;
        if (text == "$HOME" || text.substr(0, 6) == "$HOME/") {
            // Cuts the six characters of "$HOME/": "$HOME/Pics" leaves "Pics", while "$HOME" and
            // "$HOME/" leave nothing and give home itself.
            std::string relative(text.substr(text.size() > 6 ? 6 : text.size()));
            found = relative.empty() ? home : home / relative;
        } else if (text.substr(0, 1) == "/") {
            found = std::filesystem::path(text);
        }
    }
    // A later entry that is unquoted or relative does not clear an earlier match.
    return found;
}

std::filesystem::path DefaultPicturesFolder() {
    std::filesystem::path home = HomeFolder();
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset, as does a relative XDG_PICTURES_DIR below.
    std::filesystem::path config =
        configHome != nullptr && configHome[0] == '/' ? std::filesystem::path(configHome) : home / ".config";
    std::string error;
    int errorNumber = 0;
    if (std::optional<std::string> text = ReadFileContents(config / "user-dirs.dirs", error, errorNumber)) {
        if (std::optional<std::filesystem::path> pictures = ParseUserDirsEntry(*text, "XDG_PICTURES_DIR", home)) {
            return *pictures;
        }
    }
    const char* fromEnvironment = std::getenv("XDG_PICTURES_DIR");
    if (fromEnvironment != nullptr && fromEnvironment[0] == '/') {
        return fromEnvironment;
    }
    return home / "Pictures";
}

}  // namespace engine
