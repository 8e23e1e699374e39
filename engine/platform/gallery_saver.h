#pragma once
// Saves pictures into the user's gallery: "<picturesRoot>/<album>/<fileName>". On the desktop
// the root is the user's pictures folder (DefaultPicturesFolder()); headless runs give one
// inside their data folder so nothing leaks into the user's pictures.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace engine {

class Log;

class GallerySaver {
public:
    // The log must outlive the saver.
    GallerySaver(std::filesystem::path picturesRoot, Log& log);

    // Album and file name are each one plain path component. A picture of the same name is
    // replaced. The write is atomic. False (and logged) on any failure; the album folder is
    // created when missing.
    bool SaveImage(std::span<const std::uint8_t> bytes, std::string_view album, std::string_view fileName);

    const std::filesystem::path& picturesRoot() const { return picturesRoot_; }

private:
    std::filesystem::path picturesRoot_;
    Log& log_;
};

}  // namespace engine
