#pragma once
// The pictures of the help popups, drawn in the brochure's style: what to do, with the hand,
// the phone and the page shown. Written as PNG files that the app shows in its popups.

#include <filesystem>
#include <string>

namespace content {

// Pixel size of a help picture; the popups' picture area has the same 1000 : 662.5 shape.
inline constexpr int kHelpPictureWidth = 1000;
inline constexpr int kHelpPictureHeight = 662;

// Writes help_scan.png (a hand holds the phone over a page of the brochure) and
// help_slider.png (a finger moves the slider between the clear day and the dusty one) into
// `folder`. False with `problem` set on failure.
bool WriteHelpPictures(const std::filesystem::path& folder, std::string& problem);

}  // namespace content
