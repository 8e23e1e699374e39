#include "content/ui/generated_picture.h"

#include <filesystem>
#include <optional>

#include "content/ui/generated_folder.h"
#include "engine/platform/file_io.h"
#include "engine/render/png_codec.h"

namespace content {

std::shared_ptr<engine::Sprite> GeneratedPicture(const std::string& relativePath) {
    const std::optional<std::filesystem::path> folder = FindGeneratedFolder(brochureFolderVariable, "brochure");
    if (!folder) return nullptr;
    const std::filesystem::path file = *folder / relativePath;
    std::string problem;
    int errorNumber = 0;
    std::optional<std::string> contents = engine::ReadFileContents(file, problem, errorNumber);
    if (!contents) return nullptr;
    // Decoded when first shown: the start builds every page, a run shows few of them.
    engine::PngDecodeResult decoded = engine::DecodePngWhenUsed(std::move(*contents), file.stem().string());
    if (decoded.texture == nullptr) return nullptr;
    decoded.texture->SetWrapMode(engine::TextureWrapMode::clamp);
    return engine::Sprite::FromTexture(decoded.texture);
}

}  // namespace content
