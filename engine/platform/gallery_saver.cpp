/*
 * Checks both names, creates the album folder and hands the bytes to WriteFileAtomically; each
 * failing step logs its reason and returns false.
 */
#include "engine/platform/gallery_saver.h"

#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/file_name.h"

namespace engine {

GallerySaver::GallerySaver(std::filesystem::path picturesRoot, Log& log)
    : picturesRoot_(std::move(picturesRoot)), log_(log) {}

bool GallerySaver::SaveImage(std::span<const std::uint8_t> bytes, std::string_view album, std::string_view fileName) {
    // Must come before the path is built: operator/ with an absolute name such as "/etc" would
    // discard picturesRoot_, and ".." would climb out of it.
    if (!IsPlainFileName(album) || !IsPlainFileName(fileName)) {
        log_.Write("gallery: refused album \"" + std::string(album) + "\" / file name \"" + std::string(fileName) +
                   "\" (each must be one plain path component); picture not saved");
        return false;
    }
    std::filesystem::path folder = picturesRoot_ / album;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error code is tested rather than the return value, because create_directories also
    // returns false when the folder already exists.
    if (error) {
        log_.Write("gallery: cannot create " + folder.string() + " (" + error.message() + "); picture " +
                   std::string(fileName) + " not saved");
        return false;
    }
    std::string failure;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!WriteFileAtomically(folder / fileName, text, failure)) {
        log_.Write("gallery: " + failure + "; picture " + std::string(fileName) + " not saved");
        return false;
    }
    return true;
}

}  // namespace engine
