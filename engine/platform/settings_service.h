#pragma once
// The scene's settings store, as behaviours reach it:
// scene.Service<SettingsService>().store().GetInt("SkipPreview").
// Unless opened elsewhere, the store is "settings.txt" in the scene's data folder, opened at
// its first use.

#include <filesystem>
#include <memory>

#include "engine/core/scene.h"
#include "engine/platform/settings_store.h"

namespace engine {

class SettingsService : public Service {
public:
    explicit SettingsService(Scene& scene) : scene_(scene) {}

    // Replaces the store with the one in `file`.
    void Open(const std::filesystem::path& file);

    SettingsStore& store();

private:
    Scene& scene_;
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace engine
