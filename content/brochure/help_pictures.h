#pragma once
// The pictures of the help popups, drawn in the brochure's style: what to do, with the hand,
// the phone and the page shown. Written as PNG files that the app shows in its popups.

#include <filesystem>
#include <string>

namespace content {

// Pixel size of a help picture; the popups' picture area has the same 1000 : 662.5 shape.
inline constexpr int kHelpPictureWidth = 1000;
inline constexpr int kHelpPictureHeight = 662;

// Writes help_scan.png (a hand holds the phone over a page of the brochure),
// help_slider.png (a finger moves the slider between the airport's clear day and its dusty
// one) and the park's and the field's pictures into `folder`. False with `problem` set on
// failure.
bool WriteHelpPictures(const std::filesystem::path& folder, std::string& problem);

// help_park_clear.png and help_park_dust.png, each half a help picture wide (the park's
// popup shows them side by side), and help_field.png; part of WriteHelpPictures.
bool WritePageHelpPictures(const std::filesystem::path& folder, std::string& problem);

}  // namespace content
