#pragma once
// The user's home folder, for the defaults of the data folder and the pictures folder.

#include <filesystem>

namespace engine {

// $HOME when set and absolute, else the password database's entry, else the current folder.
std::filesystem::path HomeFolder();

}  // namespace engine
