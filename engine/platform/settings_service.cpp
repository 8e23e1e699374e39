/*
 * Creates the settings store on first request; calling Open before that request keeps the default
 * file from being opened at all.
 */
#include "engine/platform/settings_service.h"

#include "engine/platform/data_folder_service.h"

namespace engine {

void SettingsService::Open(const std::filesystem::path& file) {
    store_ = std::make_unique<SettingsStore>(file, scene_.log());
}

SettingsStore& SettingsService::store() {
    if (!store_) {
        Open(scene_.Service<DataFolderService>().folder().path() / "settings.txt");
    }
    return *store_;
}

}  // namespace engine
