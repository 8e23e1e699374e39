#pragma once
// The three pictures of the preview screen, one for each clip of the start-up narration:
// the brochure, the phone held over a page with its diorama, and the slider between a clear
// day and fine dust. Each carries a short caption; same pixels on every run.

#include <filesystem>
#include <string>

namespace content {

inline constexpr int kPreviewWidth = 900;
inline constexpr int kPreviewHeight = 1200;

// Writes preview_1.png ... preview_3.png into `folder` (created when missing). False with
// `problem` set on failure.
bool WritePreviewPictures(const std::filesystem::path& folder, std::string& problem);

}  // namespace content
