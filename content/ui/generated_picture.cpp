#include "content/ui/generated_picture.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "content/ui/generated_folder.h"
#include "engine/render/png_codec.h"

namespace content {

std::shared_ptr<engine::Sprite> GeneratedPicture(const std::string& relativePath) {
    const std::optional<std::filesystem::path> folder = FindGeneratedFolder(brochureFolderVariable, "brochure");
    if (!folder) return nullptr;
    const std::filesystem::path file = *folder / relativePath;
    // Pictures shown in several places (each page's help) are one sprite while any holds it.
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::weak_ptr<engine::Sprite>> loaded;
    const std::lock_guard lock(mutex);
    if (std::shared_ptr<engine::Sprite> shared = loaded[file].lock()) return shared;
    // Decoded when first shown: the start builds every page, a run shows few of them.
    engine::PngDecodeResult decoded = engine::LoadPngWhenUsed(file, file.stem().string());
    if (decoded.texture == nullptr) return nullptr;
    decoded.texture->SetWrapMode(engine::TextureWrapMode::clamp);
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::FromTexture(decoded.texture);
    loaded[file] = sprite;
    return sprite;
}

}  // namespace content
