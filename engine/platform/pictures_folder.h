#pragma once
// Finds the user's pictures folder the way xdg-user-dir does: the XDG_PICTURES_DIR entry of
// "$XDG_CONFIG_HOME/user-dirs.dirs" (default "~/.config/user-dirs.dirs"), else the
// XDG_PICTURES_DIR environment variable, else "~/Pictures".

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

std::filesystem::path DefaultPicturesFolder();

// The value of `key` in the text of a user-dirs.dirs file: lines of KEY="$HOME/path" or
// KEY="/path", with shell escapes inside the quotes. Nothing when the key is absent or its
// value has neither form (which xdg-user-dirs itself never writes).
std::optional<std::filesystem::path> ParseUserDirsEntry(std::string_view fileText, std::string_view key,
                                                        const std::filesystem::path& home);

}  // namespace engine
