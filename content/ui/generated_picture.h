#pragma once
// Pictures drawn at build time into the brochure's folder (content/brochure), loaded as
// sprites for the menus and popups.

#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace content {

// The PNG at `relativePath` inside the generated brochure folder ("pages/brochure_page_1.png",
// "pictures/help_scan.png"), or nullptr when the folder or the file is missing or unreadable.
// The same file gives the same sprite while one is held.
std::shared_ptr<engine::Sprite> GeneratedPicture(const std::string& relativePath);

}  // namespace content
