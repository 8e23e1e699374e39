/*
 * Builds the saver on first use, which without a configured root also brings the data folder into
 * being.
 */
#include "engine/platform/gallery_service.h"

#include "engine/platform/data_folder_service.h"

namespace engine {

void GalleryService::SetPicturesRoot(const std::filesystem::path& picturesRoot) {
    // Replaces any earlier saver, so references returned by saver() before this dangle.
    saver_ = std::make_unique<GallerySaver>(picturesRoot, scene_.log());
}

GallerySaver& GalleryService::saver() {
    if (!saver_) {
        SetPicturesRoot(scene_.Service<DataFolderService>().folder().path() / "gallery");
    }
    return *saver_;
}

}  // namespace engine
