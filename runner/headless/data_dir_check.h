#pragma once
// The check the program makes before it starts: can the data folder hold the settings store
// and the app's files? A folder that fails it ends the program with one line saying why.

#include <filesystem>
#include <string>

namespace runner {

// Creates `dir` (and its parents) when missing, readable by its owner only, removes the probe
// files of runs killed before they could, and proves it writable by creating a file in it.
// Empty when it is usable, else the reason ("/x is a file").
std::string CheckDataFolder(const std::filesystem::path& dir);

}  // namespace runner
