/*
 * Lists the images at a path by file extension: the path itself if it is an image file, else the
 * matching files directly inside the folder, without descending into subfolders.
 */
#include "engine/ar/camera/image_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

bool IsImageFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // Lower-casing makes ".JPG" match ".jpg".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 8> known{".png", ".jpg", ".jpeg", ".bmp", ".tif", ".tiff", ".ppm", ".pgm"};
    return std::find(known.begin(), known.end(), ext) != known.end();
}

}  // namespace

std::vector<std::filesystem::path> ImageFilesAt(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        return IsImageFile(path) ? std::vector<std::filesystem::path>{path} : std::vector<std::filesystem::path>{};
    }
    std::vector<std::filesystem::path> files;
    // The error_code forms keep a missing or unreadable folder from throwing; the list is then
    // empty.
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && IsImageFile(it->path())) files.push_back(it->path());
    }
    // Directory order is unspecified, so sorting is what fixes the playing order. Names compare as
    // text: "img10.png" comes before "img2.png".
    std::sort(files.begin(), files.end(),
              [](const std::filesystem::path& a, const std::filesystem::path& b) { return a.filename() < b.filename(); });
    return files;
}

}  // namespace engine
