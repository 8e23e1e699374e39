#pragma once
// Where the build puts the brochure's generated files (the tracker dataset "AR_Kelvaro/"
// and the brochure "ARBrochure.pdf"), relative to the build tree's root; the program
// finds them from there with engine::FindContentFolder.

namespace content {

inline constexpr const char* brochureBuildFolder = "content/brochure";

}  // namespace content
