#pragma once
// The scene's data folder, as behaviours reach it: scene.Service<DataFolderService>().folder().
// The program sets the folder (its --data-dir, else DataFolder::DefaultPath()) before the
// scene loads. A scene nobody configured gets a scratch folder of its own that is removed
// with the scene, so tests never touch the user's data.

#include <filesystem>
#include <memory>

#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"

namespace engine {

class DataFolderService : public Service {
public:
    explicit DataFolderService(Scene& scene) : scene_(scene) {}
    ~DataFolderService() override;

    // Call before the folder's first use: what was written elsewhere stays there.
    void SetPath(const std::filesystem::path& path);

    DataFolder& folder();

private:
    Scene& scene_;
    std::unique_ptr<DataFolder> folder_;
    std::filesystem::path scratch_;
};

}  // namespace engine
