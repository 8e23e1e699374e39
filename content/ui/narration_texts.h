#pragma once
// The words of the narration clips, from the file they are spoken from: one clip a line,
// "name|words"; blank lines and lines starting with '#' are skipped.

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct NarrationText {
    std::string clip;
    std::string words;
};

// The file's lines in order; nothing when it cannot be read.
std::vector<NarrationText> ReadNarrationTexts(const std::filesystem::path& file);

// The file of the narration's words, next to the clips in the sound folder.
inline constexpr const char* narrationFileName = "narration.txt";

}  // namespace content
