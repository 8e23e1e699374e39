#pragma once
// Reads the scenario script that `--script` names: a file, a pipe, or standard input ("-").
// Folders, devices and other things that are no script are refused before they are read, and
// nothing larger than a script can reasonably be is read into memory.

#include <cstddef>
#include <string>

namespace runner {

// Scripts are a few kilobytes; this bounds what a wrong path (a log, /dev/zero piped in) costs.
inline constexpr std::size_t kMaxScriptBytes = 16u << 20;

// The script's text, or false with `problem` naming the file and what is wrong with it.
bool ReadScriptFile(const std::string& file, std::string& text, std::string& problem);

}  // namespace runner
