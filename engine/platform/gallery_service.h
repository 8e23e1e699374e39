#pragma once
// The scene's gallery, as behaviours reach it: scene.Service<GalleryService>().saver().
// Headless runs keep pictures in "<data folder>/gallery" (the default); the windowed
// program sets the user's pictures folder (DefaultPicturesFolder()).

#include <filesystem>
#include <memory>

#include "engine/core/scene.h"
#include "engine/platform/gallery_saver.h"

namespace engine {

class GalleryService : public Service {
public:
    explicit GalleryService(Scene& scene) : scene_(scene) {}

    void SetPicturesRoot(const std::filesystem::path& picturesRoot);

    GallerySaver& saver();

    // Whether pictures are encoded and written while the frames go on (the window), or each
    // save is finished before the frame that queued it ends (headless runs and tests, which
    // check the files right after).
    void SetSavesInBackground(bool inBackground) { savesInBackground_ = inBackground; }
    bool savesInBackground() const { return savesInBackground_; }

private:
    Scene& scene_;
    std::unique_ptr<GallerySaver> saver_;
    bool savesInBackground_ = false;
};

}  // namespace engine
