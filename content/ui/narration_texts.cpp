/*
 * Turns a text file into pairs of clip name and words, one line at a time, passing over lines it
 * cannot use.
 */
#include "content/ui/narration_texts.h"

#include <fstream>

namespace content {

std::vector<NarrationText> ReadNarrationTexts(const std::filesystem::path& file) {
    std::vector<NarrationText> texts;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Files with Windows line ends leave a '\r' that would end up in the words.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::size_t bar = line.find('|');
        // Only the first bar splits: "a|b|c" gives "a" and "b|c".
        if (bar == std::string::npos || bar == 0) continue;
        texts.push_back({line.substr(0, bar), line.substr(bar + 1)});
    }
    return texts;
}

}  // namespace content
