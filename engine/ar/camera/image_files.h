#pragma once
// Which files a folder of camera images plays, told by their names alone (nothing is
// decoded), so a camera can be chosen before any image code is loaded.

#include <filesystem>
#include <vector>

namespace engine {

// The image files of `folder`, sorted by name; `path` itself when it is an image file.
std::vector<std::filesystem::path> ImageFilesAt(const std::filesystem::path& path);

}  // namespace engine
