#pragma once
// The printed brochure: a cover, one page per diorama with its target picture, and a back
// page. Written as the printable "ARBrochure.pdf", as one PNG per page, and as the target
// pictures themselves, which the dataset is made from.

#include <filesystem>
#include <string>
#include <vector>

#include "content/brochure/target_art.h"

namespace content {

struct BrochureTarget {
    std::string name;  // the dataset's target name, e.g. "brochure_c"
    TargetTheme theme;
    int page;          // 1-based page of the brochure that carries it
};

// The three targets in page order of the app: airport, park, field.
const std::vector<BrochureTarget>& BrochureTargets();

// Width of a target picture on the printed page, in metres.
inline constexpr double kPrintedTargetWidth = 0.160;
// Pixel size of a target picture file; 4:3 like the printed picture.
inline constexpr int kTargetPixelWidth = 1200;
inline constexpr int kTargetPixelHeight = 900;

// Writes `<name>.png` for each target into `folder`. False with `problem` set on failure.
bool WriteTargetPictures(const std::filesystem::path& folder, std::string& problem);

// Writes the PDF at `pdfPath` and `brochure_page_<n>.png` for every page into `pageFolder`,
// taking the target pictures from `targetFolder`.
bool WriteBrochure(const std::filesystem::path& targetFolder, const std::filesystem::path& pdfPath,
                   const std::filesystem::path& pageFolder, std::string& problem);

}  // namespace content
